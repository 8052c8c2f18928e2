#pragma once

// Hands the memory the program has freed back to the system. The C library keeps freed heap
// memory for later use, so after a large album is closed the process would go on holding
// its size, and the next album's reading would come on top of it.
void returnFreedMemory();
