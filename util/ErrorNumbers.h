#pragma once

// Every error number a QuoralisError carries, in one place. The low numbers are the run-time
// error numbers that album files, scripts and callers already know; 715 to 721 are the
// suite's own refusals.
namespace errornumber {

constexpr int InvalidArgument = 5; // also: no entry has this key
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyExists = 58;
constexpr int PermissionDenied = 70; // also: the album is in use by another program
constexpr int FileAccess = 75;
constexpr int ObjectNotSet = 91;
constexpr int BadFileFormat = 321;
constexpr int NotSupported = 438;
constexpr int DuplicateKey = 457;
constexpr int InvalidPicture = 481;

// The album model's refusals; also the binary file opened for reading while open.
constexpr int Refused = 715;
constexpr int FileNotOpenForReading = 716;
constexpr int ReadBeforeFirstByte = 717;
constexpr int FileAlreadyOpenForWriting = 718;
constexpr int FileNotOpenForWriting = 719;
constexpr int WriteBeforeFirstByte = 720;
constexpr int BeyondLargestPosition = 721;

} // namespace errornumber
