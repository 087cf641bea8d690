// The export form podst: the steps that collect a program's installation files.
// Step 0 explains, step 1 asks for the installation settings and the program's
// source, step 2 makes the instrumented copy "pliki potrzebne do instalacji.g32",
// step 3 runs it in the development environment, which copies every file the
// program uses into Do_exportu on the desktop.
#pragma once
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

namespace aktualizator {

struct ReleaseWindow;

// The keys of aa by their index.
inline constexpr int export_exit_key = 2;  // "Wyjście"
inline constexpr int export_next_key = 3;  // "Dalej"

struct ExportForm {
    QWidget* form = nullptr;
    QListWidget* aa1 = nullptr;
    QList<QPushButton*> aa;  // aa(2) "Wyjście", aa(3) "Dalej"
    ReleaseWindow* owner = nullptr;  // the window that opened the form

    // Makes podst into this window, shown, at step 0.
    void build(ReleaseWindow& opener);
    // aa(2) ends the program; aa(3) goes one step on (at most to step 3), asking
    // the installation settings on the way to step 1.
    void aa_Click(int index);
    // Shows and carries out one step; step 1 goes back to 0 when no source is
    // chosen and on to 2 when one is.
    void export_steps(int& step);

private:
    void set_list(const QStringList& lines) const;
    QPushButton* key(int index) const;
};

// Builds podst (400 x 160) over the release window owner and shows step 0.
ExportForm& build_export_form(ReleaseWindow& owner);
// The form built last (all null while there is none).
ExportForm& export_form();

}  // namespace aktualizator
