#include "kasa/screen/splash_form.h"

#include "common/io/clock.h"
#include "kasa/screen/background_form.h"
#include "kasa/screen/look.h"
#include "kasa/till.h"

namespace screen {

namespace {

// The splash as last built, kept for the start-up's progress texts.
Splash& kept_splash()
{
    static Splash splash;
    return splash;
}

const ui::Control<Splash> splash_controls[] = {
    {.name = "reklama", .rect = {0, 0, 400, 200}, .caption = "\r\nSystem kasowy\r\nDORVA 2014",
     .look = {.size = 32, .back = QColor(100, 200, 255), .fore = QColor(0, 0, 0), .multi_line = true,
              .placement = ui::placement::centre},
     .one = &Splash::reklama},
};

}  // namespace

void build_splash_forms()
{
    kasa::Till& t = kasa::till();
    if (t.fiscal.printer_mode == fiscal::PrinterMode::fiscal_printer) {
        Splash splash{.form = ui::make_form(QStringLiteral("frm20"), QString(), QRect(600, 0, 400, 200))};
        ui::make_controls(splash.form, splash_controls, splash);
        ui::keep_window(kept_splash(), splash);
        splash.form->show();
        splash.form->repaint();
        io::wait_ms(1099);
    }
    // The background form is as large as the screen, none of it past its edges.
    build_background_form();
}

const Splash& splash()
{
    return kept_splash();
}

}  // namespace screen
