#pragma once

#include <memory>

class QPrinter;

// Owns a printer; holders need not see the printer class.
struct PrinterDeleter {
    void operator()(QPrinter* printer) const;
};
using PrinterHandle = std::unique_ptr<QPrinter, PrinterDeleter>;
