/*
 * Leads the user through an export one step at a time. A click on the next key raises the step
 * number kept in the tool and hands it by reference to export_steps, which shows that step and may
 * change the number itself, so the form and the tool agree on where the export stands. Choosing a
 * source runs straight on into making the copy, and a cancelled choice or a failed copy leads back
 * to the first step. One static form object is reused for each build, and the release window that
 * opened it is needed only at the end, to hide its buttons.
 */
#include "aktualizator/export_form.h"

#include "aktualizator/boxes.h"
#include "aktualizator/instrumentation.h"
#include "aktualizator/outside_tools.h"
#include "aktualizator/release_window.h"
#include "aktualizator/tool.h"
#include "aktualizator/tool_services.h"
#include "common/ui/messages.h"
#include "common/ui/prompt.h"
#include "common/ui/window_tables.h"

#include <QDir>
#include <QFileInfo>

namespace aktualizator {

namespace {

const ui::Control<ExportForm> buttons[] = {
    {.name = "aa", .index = export_exit_key, .rect = {20, 100, 100, 50}, .caption = "Wyjście", .button = true,
     .many_buttons = &ExportForm::aa, .click = &ExportForm::aa_Click},
    {.name = "aa", .index = export_next_key, .rect = {260, 100, 100, 50}, .caption = "Dalej", .button = true,
     .many_buttons = &ExportForm::aa, .click = &ExportForm::aa_Click},
};

// The form's steps (the tool's export_step).
namespace export_step {
inline constexpr int explain = 0;       // what the export does
inline constexpr int choose_source = 1;  // the installation settings and the program's source
inline constexpr int make_copy = 2;     // the instrumented copy
inline constexpr int run_copy = 3;      // the copy run in the development environment
}  // namespace export_step

// The export form the tool shows, for as long as it runs.
ExportForm& held_form()
{
    static ExportForm form;
    return form;
}

// The four questions and the icon on the way to step 1.
void ask_installation_settings(Tool& t)
{
    // The slots are not filled in the order of the questions: 0 is the folder, 2 the exe file, 1
    // the version and 3 the icon's path. question_box shows slots 0 to 2 as they stand, so another
    // order changes what the later boxes display.
    std::array<QString, 4>& s = t.installation_settings;
    QString value = t.program_name;
    question_box(QStringLiteral("Nazwa folderu"), value);
    s[0] = value;
    value = t.program_name + QStringLiteral(".exe");
    question_box(QStringLiteral("Plik EXE"), value);
    s[2] = value;
    value = QStringLiteral("1.0");
    question_box(QStringLiteral("Wersja programu"), value);
    s[1] = value;
    value = QString::fromUtf8("Wybierz lub nie ikonkę z dysku");
    question_box(QStringLiteral("Ikonka programu"), value);
    // The typed answer to the fourth question is not kept; the file chosen here decides.
    // chosen_source carries the icon's path only for a moment, and step 1 overwrites it with the
    // program's source.
    t.chosen_source = ui::prompt().choose_file({.title = QString::fromUtf8("Wybierz ikonę programu"),
                                                .filter_name = QStringLiteral("ICO-Files"),
                                                .patterns = QStringLiteral("*.ico;*.g32")});
    // A file dialog can leave another folder current, so the program folder is set again before
    // anything uses a relative path.
    QDir::setCurrent(t.program_folder);
    if (!t.chosen_source.isEmpty() && QFileInfo::exists(t.chosen_source)) {
        s[3] = t.chosen_source;
    } else {
        s[3].clear();
        ui::show_message(QStringLiteral("Nie dodano ikony"));
    }
}

}  // namespace

void ExportForm::set_list(const QStringList& lines) const
{
    aa1->clear();
    aa1->addItems(lines);
}

QPushButton* ExportForm::key(int index) const
{
    return ui::element(aa, index);
}

// Clears the reused object first, so that no pointer of an earlier form remains. The list and the
// keys must exist before export_steps runs, because step 0 already fills the list.
void ExportForm::build(ReleaseWindow& opener)
{
    *this = ExportForm{};
    owner = &opener;
    form = ui::make_form(QStringLiteral("podst"),
    QString::fromUtf8("Eksport wszystkich plików"), QRect(0, 0, 400, 160));
    aa1 = ui::make_control<QListWidget>(form, QStringLiteral("aa1"), -1, QRect(0, 0, 400, 160));
    ui::make_controls(form, buttons, *this);
    ui::forget_with_form(*this);
    form->show();
    Tool& t = tool();
    t.export_step = export_step::explain;
    export_steps(t.export_step);
}

ExportForm& build_export_form(ReleaseWindow& owner)
{
    ExportForm& f = held_form();
    f.build(owner);
    return f;
}

ExportForm& export_form()
{
    return held_form();
}

void ExportForm::aa_Click(int index)
{
    Tool& t = tool();
    if (index == export_exit_key) {
        services().program_end.get().end();
        return;
    }
    if (index != export_next_key)
        return;
    // At step 3 the number stays 3, so another click runs the copy again.
    t.export_step = qMin(t.export_step + 1, export_step::run_copy);
    if (t.export_step == export_step::choose_source)
        ask_installation_settings(t);
    export_steps(t.export_step);
}

// With the tool's own step passed in, step 1 leaves 0 or 2 behind when the call returns: 0 after
// no choice or a failed copy, 2 after a copy that waits to be run.
void ExportForm::export_steps(int& step)
{
    Tool& t = tool();
    switch (step) {
    case export_step::explain:
        set_list({QString::fromUtf8("Eksporft plików potrzebnych do instalacji."), QStringLiteral("Wybierz program GFA"),
                  QStringLiteral("Zapis na Pulpit Do_eksportu")});
        return;
    case export_step::choose_source: {
        ui::show_message(t.chosen_server_name);
        // The form stays disabled through the choice and the making of the copy, so no key can be
        // clicked meanwhile; every way out of steps 1 and 2 enables it again.
        form->setEnabled(false);
        t.chosen_source = ui::prompt().choose_file({.title = QString::fromUtf8("Eksportowanie plików 1"),
                                                    .filter_name = QStringLiteral("GFA-Files"),
                                                    .patterns = QStringLiteral("*.g32;*.g32")});
        QDir::setCurrent(t.program_folder);
        if (t.chosen_source.isEmpty()) {
            form->setEnabled(true);
            step = export_step::explain;
        } else {
            step = export_step::make_copy;
        }
        export_steps(step);
        return;
    }
    case export_step::make_copy:
        if (!check_compiled_and_scan(t)) {
            // The copy could not be made: the export starts again.
            form->setEnabled(true);
            step = export_step::explain;
            export_steps(step);
            return;
        }
        // Pass 0 took the launcher's name from the source's hook line; it is empty when no line
        // held one.
        if (t.launcher_name.isEmpty()) {
            set_list({QStringLiteral("Aktualizator nie jest zainstalowany.")});
            key(export_next_key)->setText(QStringLiteral("Koniec"));
        } else {
            set_list({QString::fromUtf8("Uruchom program i użyj"),
                      QString::fromUtf8("wszystkie pliki aby stały się widoczne"),
                      QString::fromUtf8("do exportu. Nieużyty plik jest niewidoczny..")});
            QPushButton* next = key(export_next_key);
            next->setText(QStringLiteral("Uruchom\r\n\"") + QString::fromUtf8(install_list_name) + QLatin1Char('"'));
            ui::set_font(next, QString(), 12);
            next->resize(140, 240);
        }
        form->setEnabled(true);
        return;
    default: {  // export_step::run_copy
        const QString copy = QDir::toNativeSeparators(t.program_folder + QLatin1Char('/')
                                                      + QString::fromUtf8(install_list_name));
        run_outside_tool(ide_variable, copy, t.program_folder, true);
        ui::show_message(QStringLiteral("Zapis"));
        if (!owner)
            return;
        for (int index : {release_button::upload_tool, release_button::from_server, release_button::export_files,
                          release_button::install, release_button::drop, release_button::help,
                          release_button::run_installer, release_button::add_terminal, release_button::exit,
                          release_button::runtime_files, release_button::send}) {
            if (QPushButton* b = owner->button(index))
                b->hide();
        }
        if (owner->header)
            owner->header->hide();
        return;
    }
    }
}

}  // namespace aktualizator
