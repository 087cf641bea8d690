// Services of the program's start that other parts reach: the folder copy that
// seeds a new till folder (the till's own: folder_copy.h), the cashier's news
// window, and the end of the program.
#pragma once
#include "common/io/program_end.h"
#include "common/transfer/kopiowanie.h"

#include <QString>

class QWidget;

namespace startup {

// Copies a folder in one of the transfer layer's modes (disk_copy, disk_paste).
class FolderCopy {
public:
    virtual ~FolderCopy() = default;
    virtual void copy(const QString& folder, transfer::CopyMode mode) = 0;
};

// Copies nothing: a new till folder then gets no dish photos.
class NoFolderCopy final : public FolderCopy {
public:
    void copy(const QString&, transfer::CopyMode) override {}
};

// The cashier information window: the news file's text shown once over its
// owner, the file removed.
class CashierNews {
public:
    virtual ~CashierNews() = default;
    virtual void show_news(QWidget* owner) = 0;
};

// No news window: the news file stays where it is.
class NoCashierNews final : public CashierNews {
public:
    void show_news(QWidget*) override {}
};

// Ends the program at once (the question window's action 19): the programs'
// shared end (common/io/program_end.h).
using io::ProgramEnd;
using io::NoProgramEnd;
using io::ExitProgram;

}  // namespace startup
