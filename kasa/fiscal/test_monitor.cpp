/*
 * Makes two windows for testing the printer: a text box that shows the debug log and a column of
 * keys beside it. The keys show or hide the text box, clear the log, or send a test frame whose
 * reply is read through the till's shared printer state. TestMonitorWindows holds both windows and
 * is the debug log's view until the text box's form is destroyed. Closing the key column closes
 * the monitor and then runs the callback given to build.
 */
#include "kasa/fiscal/test_monitor.h"

#include "common/io/debug_log.h"
#include "common/io/notices.h"
#include "common/ui/control_table.h"
#include "common/ui/window_tables.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/till.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

namespace fiscal {

namespace {

constexpr int key_column_width = 130;

ui::Look test_key(const QColor& back)
{
    return {.size = 12, .back = back, .fore = Qt::black, .frame = ui::frame::key, .placement = ui::placement::centre};
}

// The key column, 77 pixels a key; captions from key_captions.
const ui::Control<TestMonitor> key_column[] = {
    {.name = "T_key", .index = 0, .rect = {15, 10, 90, 70}, .look = test_key({255, 100, 100}), .many = &TestMonitor::T_key, .click = &TestMonitor::T_key_Click},
    {.name = "T_key", .index = 1, .rect = {15, 87, 90, 70}, .look = test_key({100, 255, 100}), .many = &TestMonitor::T_key, .click = &TestMonitor::T_key_Click},
    {.name = "T_key", .index = 2, .rect = {15, 164, 90, 70}, .look = test_key({255, 100, 255}), .many = &TestMonitor::T_key, .click = &TestMonitor::T_key_Click},
    {.name = "T_key", .index = 3, .rect = {15, 241, 90, 70}, .look = test_key({255, 220, 100}), .many = &TestMonitor::T_key, .click = &TestMonitor::T_key_Click},
    {.name = "T_key", .index = 4, .rect = {15, 318, 90, 70}, .look = test_key({100, 255, 220}), .many = &TestMonitor::T_key, .click = &TestMonitor::T_key_Click},
    {.name = "T_key", .index = 5, .rect = {15, 395, 90, 70}, .look = test_key({180, 220, 255}), .many = &TestMonitor::T_key, .click = &TestMonitor::T_key_Click},
    {.name = "T_key", .index = 6, .rect = {15, 472, 90, 70}, .look = test_key({255, 180, 220}), .many = &TestMonitor::T_key, .click = &TestMonitor::T_key_Click},
    {.name = "T_key", .index = 7, .rect = {15, 549, 90, 70}, .look = test_key({190, 190, 190}), .many = &TestMonitor::T_key, .click = &TestMonitor::T_key_Click},
    {.name = "T_key", .index = 8, .rect = {15, 626, 90, 70}, .look = test_key({255, 100, 250}), .many = &TestMonitor::T_key, .click = &TestMonitor::T_key_Click},
    {.name = "T_key", .index = 9, .rect = {15, 703, 90, 70}, .look = test_key({100, 250, 250}), .many = &TestMonitor::T_key, .click = &TestMonitor::T_key_Click},
};

// Caption i belongs to the key with index i. build reads one for each key made, so a key added to
// key_column needs an entry here too; there are ten of each.
const char* const key_captions[] = {"GoTo", "Disp", "Cls", "Reset drukarki", "", "2", "3", "4", "5", "6"};

// Closing the key column closes the monitor and ends the program.
class KeyColumnClose : public QObject {
public:
    KeyColumnClose(QObject* parent, const TestMonitor& monitor) : QObject(parent), monitor_(monitor) {}

protected:
    // Returns false in every case, so the key column itself still closes.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            // The monitor is closed before the callback, which may end the program. Its form may
            // be gone already; the pointer is null then.
            if (monitor_.form)
                monitor_.form->close();
            if (monitor_.on_close)
                monitor_.on_close();
        }
        return false;
    }

private:
    const TestMonitor& monitor_;
};

// A screen's width in pixels (the design width without a screen).
int screen_width()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : kasa::till().screen.till_screen_width;
}

// A test frame to the printer and its reply parsed for the field trinit; whether
// a reply came.
bool test_frame(const FrameBody& body)
{
    // These steps share the reply kept in the till, so their order matters: send, receive, parse,
    // and only then ask whether a reply arrived.
    send_frame(body);
    receive_stx_reply();
    QString field;
    parse_stx_reply(field, QStringLiteral("trinit"));
    return kasa::till().fiscal.printer_reply.arrived();
}

}  // namespace

void TestMonitor::build(std::function<void()> close)
{
    *this = TestMonitor{};
    // Set after the reset above, which would otherwise wipe it.
    on_close = std::move(close);
    form = ui::make_form(QStringLiteral("monitortesty"), QStringLiteral("Monitor do testów"), QRect(1, 1, 600, 800));
    tk_monitor = ui::make_control<QPlainTextEdit>(form, QStringLiteral("tk_monitor"), -1, QRect(2, 2, 580, 770));
    tk_monitor->setReadOnly(true);
    ui::set_font(tk_monitor, QString(), 12);
    ui::set_colours(tk_monitor, QColor(190, 190, 190), Qt::black);

    // Placed at the right edge of the screen: at a width of 1920 the column starts at x = 1920 -
    // 130 = 1790.
    keys = ui::make_form(QStringLiteral("klawiszetesty"), QString(),
                         QRect(screen_width() - key_column_width, 3, key_column_width, 820));
    // The filter keeps a reference to this monitor, which must therefore outlive the key column.
    keys->installEventFilter(new KeyColumnClose(keys, *this));
    ui::make_controls(keys, key_column, *this);
    for (int i = 0; i < T_key.size(); ++i) {
        ui::ClickLabel* key = T_key[i];
        const QString caption = QString::fromUtf8(key_captions[i]);
        // The tag keeps the caption as written, while the label may show it with line breaks:
        // "Reset drukarki" appears on two lines.
        key->setProperty("tag", caption);
        // A caption of several words takes a line a word, in a smaller face.
        if (caption.contains(QLatin1Char(' '))) {
            key->setWordWrap(true);
            ui::set_font(key, key->font().family(), 9);
            ui::set_caption(key, QString(caption).replace(QLatin1Char(' '), QLatin1Char('\n')));
        } else {
            ui::set_caption(key, caption);
        }
    }
    // Built anew, the monitor's controls go with its form.
    QObject::connect(form, &QObject::destroyed, [this, gone = form] {
        // After a rebuild the member points to the new form, and the end of the old one must not
        // clear it.
        if (this->form == gone) {
            // The callback is carried over the reset because the key column can outlast the
            // monitor's form and still needs it when it closes.
            std::function<void()> close = std::move(on_close);
            *this = TestMonitor{};
            on_close = std::move(close);
        }
    });
}

TestMonitorWindows::~TestMonitorWindows()
{
    // Widgets may only be deleted while the application object exists, so without one, or while
    // the program is ending, they are left alone.
    if (QCoreApplication::instance() && !io::program_ending()) {
        // Deleting the form resets monitor_ through the destroyed handler, and its keys pointer
        // with it. The copy is taken first, and as a QPointer it turns null should the column go
        // too.
        const QPointer<QWidget> keys = monitor_.keys;
        delete monitor_.form;
        delete keys.data();
    }
}

void TestMonitorWindows::build(std::function<void()> on_close)
{
    // The form must exist before the connection below can be made to it.
    monitor_.build(std::move(on_close));
    // The debug log shows in the text box while the monitor is there.
    QObject::connect(monitor_.form, &QObject::destroyed, [] { io::set_debug_log_view(nullptr); });
    io::set_debug_log_view(this);
}

// Gets the whole log each time and replaces the text, so nothing is appended here. Without a text
// box the call does nothing.
void TestMonitorWindows::show(const QString& whole_log)
{
    if (monitor_.tk_monitor)
        monitor_.tk_monitor->setPlainText(whole_log);
}

// A key whose index has no case here does nothing.
void TestMonitor::T_key_Click(int index)
{
    switch (index) {
    case test_key::display:
        if (form)
            form->setVisible(form->isHidden());
        break;
    case test_key::clear: {
        if (tk_monitor)
            tk_monitor->clear();
        QFile log(io::debug_log_path());
        // Opening with Truncate already empties the file, so it is closed again without a write.
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            log.close();
        else
            io::notices().message(QStringLiteral("Nie można wyczyścić debug.txt"));
        break;
    }
    case test_key::reset_printer:
        // The message comes only when no reply arrived; what a reply says is not judged here.
        if (!test_frame({QStringLiteral("prncancel"), Separator::tab}))
            io::notices().message(QString::fromUtf8("Błąd interfejsu.2"));
        break;
    case test_key::open_receipt:
        test_frame({QStringLiteral("trinit"), Separator::tab, QStringLiteral("bm0"), Separator::tab});
        break;
    default:
        break;
    }
}

}  // namespace fiscal
