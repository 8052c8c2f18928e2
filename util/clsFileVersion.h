#pragma once

#include <QString>

// Version numbers of the suite's own binaries, and loading of a component library.
class clsFileVersion {
public:
    // The version record that every binary of the suite embeds (util/version/VersionRecord.h),
    // formatted "MM.mm." + "bbbb" when the third number is below 1, else "bbbb.rr":
    // 6.0.8877.0 gives "06.00.8877.00", 2.0.0.12 gives "02.00.0012". A file without a valid
    // record, or no file, gives "".
    QString FileVersionNo(const QString& strFileName) const;

    // Loads the shared library (an existing file) and runs its "DllRegisterServer" (or, with
    // bRegister false, "DllUnregisterServer") entry, `extern "C" long entry()`, on its own
    // thread, waiting at most lngWaitMilliseconds. True when the entry ran to its end in time.
    // After a time-out the library stays loaded, since its code is still running.
    bool RegisterServer(const QString& sDllPath, bool bRegister = true,
                        int lngWaitMilliseconds = 20000) const;
};
