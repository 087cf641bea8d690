// A fresh tool in temporary folders: its prompts answered from a script, the
// programs it starts, its send log and its end recorded, and every text its
// windows show collected in order.
#pragma once
#include "aktualizator/notice_windows.h"
#include "aktualizator/release_window.h"
#include "aktualizator/tool.h"
#include "aktualizator/tool_services.h"
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/ui/messages.h"
#include "common/ui/prompt.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// Texts in test messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace probe {

class ScriptedPrompt final : public ui::Prompt {
public:
    // Answers to read_line, in order: a line, or none for the window's close key
    // ("" when no answer is left).
    QList<std::optional<QString>> lines;
    QList<int> choices;         // answers to popup, in order (-1 when none is left)
    QStringList files;          // answers to choose_file, in order ("" when none is left)
    std::vector<ui::LineRequest> asked;
    QList<QStringList> popups;  // the entries of each popup, in order
    std::vector<ui::FileRequest> dialogs;

    std::optional<QString> read_line(const ui::LineRequest& request) override
    {
        asked.push_back(request);
        return lines.isEmpty() ? QString() : lines.takeFirst();
    }
    int popup(const QStringList& entries) override
    {
        popups << entries;
        return choices.isEmpty() ? -1 : choices.takeFirst();
    }
    QString choose_file(const ui::FileRequest& request) override
    {
        dialogs.push_back(request);
        return files.isEmpty() ? QString() : files.takeFirst();
    }
};

class RecordingStarter final : public aktualizator::ProgramStarter {
public:
    struct Start {
        QString file, command_line;
    };
    std::vector<Start> starts;
    bool result = true;

    bool start(const QString& file, const QString& command_line) override
    {
        starts.push_back({file, command_line});
        return result;
    }
};

class RecordingSendLog final : public aktualizator::SendLog {
public:
    int opened = 0;
    QStringList lines;

    void open() override
    {
        ++opened;
        lines.clear();
    }
    void add(const QString& line) override { lines << line; }
    void print(const QString& text) override { lines << QStringLiteral("print: ") + text; }
};

class CountingEnd final : public aktualizator::ProgramEnd {
public:
    int ends = 0;
    void end() override { ++ends; }
};

}  // namespace probe

class ToolTest : public ::testing::Test {
protected:
    probe::TempFolders folders;
    aktualizator::Tool* tool = nullptr;
    probe::ScriptedPrompt prompt;
    probe::RecordingStarter starter;
    probe::RecordingSendLog send_log;
    probe::CountingEnd program_end;
    // "window: text" of every text a window showed, in order.
    QStringList shown;
    QString working_folder;

    void SetUp() override
    {
        working_folder = QDir::currentPath();
        tool = &aktualizator::reset_tool();
        aktualizator::startup(*tool, program(QStringLiteral("aktualizator")), QString());
        ui::set_prompt(&prompt);
        aktualizator::services().starter.set(&starter);
        aktualizator::services().send_log.set(&send_log);
        aktualizator::services().program_end.set(&program_end);
        io::set_notices(&aktualizator::tool_notices());
        ui::set_message_recorder([this](const QString& window, const QString& text) {
            shown << window + QStringLiteral(": ") + text;
        });
    }

    void TearDown() override
    {
        ui::set_message_recorder({});
        io::set_notices(&ui::window_notices());
        aktualizator::reset_services();
        ui::set_prompt(nullptr);
        io::set_clock({});
        aktualizator::reset_tool();
        // The program's start makes its folder the current one.
        QDir::setCurrent(working_folder);
        for (const char* form : {"pyt", "win_5", "frminf", "frm13i", "frm13", "Win_8", "refusal"})
            ui::destroy_form(QString::fromLatin1(form));
    }

    QString program(const QString& relative) const { return folders.program() + QLatin1Char('/') + relative; }
    // The main window of a start argument, for the export "kasa" on an update
    // channel, with the server ftp.firma.pl (user kasa, password tajne).
    const aktualizator::ReleaseWindow& build_window(int argument, int channel)
    {
        tool->export_name = QStringLiteral("kasa");
        tool->update_channel = channel;
        tool->transfer.ftp_host = QStringLiteral("ftp.firma.pl");
        tool->transfer.ftp_user = QStringLiteral("kasa");
        tool->transfer.ftp_password = QStringLiteral("tajne");
        return aktualizator::build_release_window(argument);
    }
    static QString log_text() { return text::from_cp1250(io::read_file(io::debug_log_path())); }
    // The texts of one window, in order.
    QStringList shown_in(const QString& window) const
    {
        QStringList out;
        for (const QString& s : shown) {
            if (s.startsWith(window + QStringLiteral(": ")))
                out << s.mid(window.size() + 2);
        }
        return out;
    }
};
