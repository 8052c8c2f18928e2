#pragma once

#include <QDateTime>

// Value types shared by the album records.

enum class enumFieldType : int { fldString = 1, fldLong = 2, fldDate = 3, fldSingle = 4 };

// Stored as read: a layer or object may carry a number outside the named values.
enum class enumLayerType : int { None = 0, Normal = 1, Mask = 2 };
enum class enumObjectType : int { None = 0, enumPicture = 1, enumText = 2 };

// Dates are wall-clock values without a time zone, kept to the second. They are held as
// UTC date-times so that no daylight-saving gap can make a stored value invalid.
using AlbumDate = QDateTime;

// Day 0 of the date type: 30 December 1899, midnight.
AlbumDate zeroDate();
// The current local date and time, as a zone-free album date.
AlbumDate currentAlbumDate();
