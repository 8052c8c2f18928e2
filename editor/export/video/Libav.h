#pragma once

#include <QString>

// FFmpeg's own notes about every run are for developers (QUORALIS_DEBUG shows them); errors
// reach the user through our messages. Called before the first use of its libraries.
void quietenLibav();
// FFmpeg's text for one of its error codes.
QString libavErrorText(int averror);
