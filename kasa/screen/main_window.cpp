#include "kasa/screen/main_window.h"

#include "common/ui/kit.h"
#include "kasa/handlers.h"
#include "kasa/screen/main_window_controls.h"
#include "kasa/screen/screen_layout.h"
#include "kasa/till.h"

namespace {

using screen_layout::origin_x;
using screen_layout::origin_y;

ui::ClickLabel* picture_key(QWidget* f, const QString& name, const QRect& r, const QString& text,
                            const QString& picture, const QString& handler)
{
    ui::ClickLabel* key = ui::make_label(f, name, -1, r);
    // The text given at creation names the key for accessibility; the picture shows.
    key->setAccessibleName(text);
    if (!picture.isEmpty())
        ui::load_picture(key, picture);
    handlers::connect_mouse_down(key, handler);
    return key;
}

}  // namespace

void build_main_window()
{
    Till& t = till();
    ui::make_form(QStringLiteral("frm37"), QString(), QRect());
    ui::make_form(QStringLiteral("frm37a"), QString(), QRect());

    const int width = t.screen.screen_width_a.toInt();
    const int height = t.screen.screen_height_a.toInt();
    // Empty at start-up, when no one has logged in yet.
    const QString employee = t.order.current_employee_name;
    QWidget* f = ui::make_form(QStringLiteral("frm3"),
                               QString::fromUtf8("Obsługa kasowa.           Kasjer:") + employee,
                               QRect(0, 0, width, height), ui::find_form(QStringLiteral("frm1")));

    ui::ClickLabel* tloa = picture_key(f, QStringLiteral("tloa"), QRect(0, 0, width, height), QString(),
                                       QStringLiteral("Ikonki\\bg_wood.jpg"), QStringLiteral("tloa_MouseDown"));
    Q_UNUSED(tloa);

    const auto strip_look = [](QWidget* l) {
        ui::set_font(l, QStringLiteral("arial black"), 24);
        ui::set_colours(l, QColor(64, 255, 32), QColor(255, 0, 0));
        static_cast<QLabel*>(l)->setAlignment(Qt::AlignCenter);
        static_cast<QLabel*>(l)->setWordWrap(true);
    };
    ui::ClickLabel* strip = ui::make_label(f, QStringLiteral("tlo"), 1, QRect(4, 4, 1000, 40),
                                           QString::fromUtf8("Zamówienie nr:"));
    strip_look(strip);
    handlers::connect_click(strip, QStringLiteral("tlo_Click"));
    ui::ClickLabel* colon = ui::make_label(f, QStringLiteral("tlok"), -1, QRect(720, 4, 40, 40), QStringLiteral(":"));
    strip_look(colon);
    // Labels without an event of their own (the colon, the version, the second mail
    // line) lie over keys and the strip: touches go through them to what lies below.
    colon->setAttribute(Qt::WA_TransparentForMouseEvents);
    colon->hide();

    ui::ClickLabel* panel = ui::make_label(f, QStringLiteral("tlo"), 3, QRect(origin_x + 508, origin_y + 50, 480, 608));
    ui::set_colours(panel, QColor(255, 255, 100), Qt::black);
    panel->hide();
    handlers::connect_click(panel, QStringLiteral("tlo_Click"));

    const QRect slot0 = screen_layout::slot_key(0);
    picture_key(f, QStringLiteral("logstart"), slot0, QStringLiteral("Logowanie"), QStringLiteral("Ikonki\\klucza.jpg"),
                QStringLiteral("logstart_MouseDown"));
    picture_key(f, QStringLiteral("waganormal"), slot0, QStringLiteral("Logowanie"),
                QStringLiteral("Ikonki\\iwaga.jpg"), QStringLiteral("waganormal_MouseDown"))
        ->hide();
    picture_key(f, QStringLiteral("wagaczer"), slot0, QStringLiteral("Logowanie"), QStringLiteral("Ikonki\\iwagb.jpg"),
                QStringLiteral("wagaczer_MouseDown"))
        ->hide();

    ui::ClickLabel* net = ui::make_label(f, QStringLiteral("lognet"), -1, QRect(49, 8, 80, 52),
                                         t.startup.version_string);
    ui::set_font(net, QString(), 8, true);
    QPalette p = net->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    net->setPalette(p);
    net->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    net->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_key(f, QStringLiteral("logkosz"), slot0, QStringLiteral("koszyk"), QStringLiteral("Ikonki\\koszyk.jpg"),
                QStringLiteral("logkosz_MouseDown"))
        ->hide();

    const int kitchen = t.startup.kitchen_system;
    const int offset = screen_layout::pause_offset(kitchen);
    picture_key(f, QStringLiteral("logpause"), QRect(origin_x + 90 + offset, 7, 80, 52), QStringLiteral("stop"), QString(),
                QStringLiteral("logpause_MouseDown"));
    picture_key(f, QStringLiteral("logpausd"), QRect(origin_x + 107 + offset, 10, 45, 45), QStringLiteral("stop"),
                QStringLiteral("Ikonki\\stop.jpg"), QStringLiteral("logpausd_MouseDown"));

    QWidget* telefont = picture_key(f, QStringLiteral("logtelefont"), QRect(origin_x + 90, 7, 80, 52), QStringLiteral("stop"),
                                    QString(), QStringLiteral("logtelefont_MouseDown"));
    QWidget* telefon = picture_key(f, QStringLiteral("logtelefon"), QRect(origin_x + 107, 10, 45, 45),
                                   QStringLiteral("telefon"), QStringLiteral("Ikonki\\telefon.jpg"),
                                   QStringLiteral("logtelefon_MouseDown"));
    QWidget* telefona = picture_key(f, QStringLiteral("logtelefona"), QRect(origin_x + 107, 10, 45, 45),
                                    QStringLiteral("telefona"), QStringLiteral("Ikonki\\telefona.jpg"),
                                    QStringLiteral("logtelefona_MouseDown"));
    telefona->hide();
    if (kitchen == 0) {
        telefon->hide();
        telefona->hide();
        telefont->hide();
    }
    picture_key(f, QStringLiteral("telend"), QRect(origin_x + 107, 10, 45, 45), QString(),
                QStringLiteral("Ikonki\\telefona.jpg"), QStringLiteral("telend_MouseDown"))
        ->hide();

    picture_key(f, QStringLiteral("loglist"), QRect(origin_x + 90, 7, 80, 52), QStringLiteral("list"),
                QStringLiteral("Ikonki\\list 1.jpg"), QStringLiteral("loglist_MouseDown"))
        ->hide();
    const auto mail_label = [&](const QString& name, int y, double points) {
        ui::ClickLabel* l = ui::make_label(f, name, -1, QRect(origin_x + 87, y, 80, 52));
        ui::set_font(l, QString(), points, true);
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, QColor(255, 20, 0));
        l->setPalette(lp);
        l->setAlignment(Qt::AlignCenter);
        l->hide();
        return l;
    };
    handlers::connect_click(mail_label(QStringLiteral("loglisti"), 15, 15), QStringLiteral("loglisti_Click"));
    mail_label(QStringLiteral("loglistj"), 23, 12)->setAttribute(Qt::WA_TransparentForMouseEvents);

    picture_key(f, QStringLiteral("szuflada"), QRect(origin_x + 180, 7, 80, 52), QStringLiteral("szuflada"),
                t.fiscal.printer_mode > 0 ? QStringLiteral("Ikonki\\grosze.jpg")
                                          : QStringLiteral("Ikonki\\otwieranie.jpg"),
                QStringLiteral("szuflada_MouseDown"));
    picture_key(f, QStringLiteral("stankasy"), QRect(origin_x + 270, 7, 80, 52), QStringLiteral("kasa"),
                QStringLiteral("Ikonki\\worekkasy.jpg"), QStringLiteral("stankasy_MouseDown"));

    build_main_window_controls();
}
