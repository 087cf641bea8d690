// The till as the program wires it (reset_till, then wire_till_parts): every
// service whose provider is built is provided, and every handler name a built
// window connects has a procedure. The services whose provider is not built yet
// keep their null objects on purpose: the part that provides one moves it in these
// tables.
#include "common/ui/kit.h"
#include "kasa/handlers.h"
#include "kasa/reports/confirmation.h"
#include "kasa/startup/main_program.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Seam {
    const char* name;
    bool set;
    bool expected;  // false: its provider is not built yet
};

// The seams that differ from the table, each with what it is and what it should be.
QStringList mismatches(const std::vector<Seam>& table)
{
    QStringList out;
    for (const Seam& s : table) {
        if (s.set != s.expected)
            out << QLatin1String(s.name) + (s.set ? QStringLiteral(" is set") : QStringLiteral(" is empty"));
    }
    return out;
}

// Connected handler names with no procedure on purpose: their owners are not built.
const QSet<QString>& unprovided_handlers()
{
    static const QSet<QString> names = [] {
        QSet<QString> n;
        for (const char* name : {
                 // Till buttons, timers, hold and quick items.
                 "funkcje_Click", "kasadwa_Click", "termkeyB_Click", "reklamowka_Click", "dostaw_Click",
                 "sztuc_Click", "ncczter_Click", "ncpie_Click", "tmr_Timer", "tmra_Timer", "pulsdelay_Timer",
                 "htmr_Timer", "termkeyA_MouseDown", "banknot_MouseDown", "szuflada_MouseDown",
                 "stankasy_MouseDown", "frm1_Destroy",
                 // Keys that do nothing.
                 "rejkey_Click", "zam_lista_Click", "kart_MouseDown",
                 // Kitchen order table.
                 "zam_key_Click", "tabela_zam_Click", "tabela_zama_Click", "tabela_zamb_Click", "testtel_Timer",
                 // Scale.
                 "wagatimer_Timer", "wagaczer_MouseDown", "waganormal_MouseDown",
                 // Back office: invoice chooser, customer account, supplier-order mail.
                 "fakt_Click", "kontokey_Click", "loglisti_Click", "loglist_MouseDown",
                 // Settings form, function menu (basket key).
                 "nowy_Click", "logkosz_MouseDown"})
            n.insert(QLatin1String(name));
        return n;
    }();
    return names;
}

struct WiredTill : ::testing::Test {
    FreshTill fresh;
    void SetUp() override
    {
        probe::copy_tree(QStringLiteral(DEMO_DATA), fresh.folders.program());
        for (int n = 1; n <= 7; ++n)
            qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
        // As the program does; the services start from their null objects.
        reset_services();
        reset_till();
        wire_till_parts();
        ASSERT_TRUE(start_program(QString()));
    }
};

}  // namespace

TEST_F(WiredTill, ServicesOfBuiltPartsAreProvided)
{
    TillServices& s = services();
    const std::vector<Seam> table = {
        {"printer", s.printer.provided(), true},
        {"receipt_copy", s.receipt_copy.provided(), true},
        {"scale", s.scale.provided(), false},
        {"page_printer", s.page_printer.provided(), false},
        {"order_view", s.order_view.provided(), true},
        {"kitchen", s.kitchen.provided(), false},
        {"customers", s.customers.provided(), true},
        {"photos", s.photos.provided(), true},
        {"confirmation", s.confirmation.provided(), true},
        {"cash_up", s.cash_up.provided(), false},
        {"function_menu", s.function_menu.provided(), false},
        {"folder_copy", s.folder_copy.provided(), true},
        {"program_end", s.program_end.provided(), true},
        {"settings_form", s.settings_form.provided(), false},
        {"server_import", s.server_import.provided(), false},
        {"accounts", s.accounts.provided(), false},
        {"invoices", s.invoices.provided(), false},
        {"product_editor", s.product_editor.provided(), false},
    };
    EXPECT_EQ(mismatches(table).join(QStringLiteral(", ")).toStdString(), "");
}

// Every name a built window connects (and the ones the code runs by name) has a
// procedure, except the listed ones whose owners are not built; a listed name
// that gets a procedure must leave the list.
TEST_F(WiredTill, EveryConnectedHandlerNameHasAProcedure)
{
    QStringList clicks = handlers::connected_clicks();
    QStringList downs = handlers::connected_mouse_downs();
    // Sanity: the till window, the menu pages and the start-up windows were built
    // (the login and payment windows connect their controls to their procedures
    // directly, not by name).
    for (const char* name : {"dodaj_Click", "azamknij_Click", "exkasa_Click", "tmr_Timer"})
        ASSERT_TRUE(clicks.contains(QLatin1String(name))) << name;
    for (const char* name : {"mimg_MouseDown", "tloe_MouseDown", "logstart_MouseDown"})
        ASSERT_TRUE(downs.contains(QLatin1String(name))) << name;
    for (const auto& [name, index] : {std::pair{"logpin", 0}, {"ckeylog", 0}, {"wydawka", 0}, {"ckeydisp", -1}})
        ASSERT_NE(probe::control(QLatin1String(name), index), nullptr) << name;
    // Run by name rather than connected to a control.
    clicks << QStringLiteral("akasa_Click") << QStringLiteral("azamknij_Click")
           << QStringLiteral("kitchen_order_caption") << QStringLiteral("frm1_Destroy");
    downs << QStringLiteral("logstart_MouseDown");

    QStringList missing, unexpected;
    const auto check = [&](const QString& name, bool has) {
        const bool listed = unprovided_handlers().contains(name);
        if (!has && !listed)
            missing << name;
        if (has && listed)
            unexpected << name;
    };
    for (const QString& name : clicks)
        check(name, handlers::has_click(name));
    for (const QString& name : downs)
        check(name, handlers::has_mouse_down(name));
    missing.sort();
    unexpected.sort();
    EXPECT_EQ(missing.join(QStringLiteral(", ")).toStdString(), "") << "connected with no procedure";
    EXPECT_EQ(unexpected.join(QStringLiteral(", ")).toStdString(), "") << "has a procedure now: unlist it";
}

// The yes/no keys close the till screen's overlays before their action: the
// invoice chooser left open over the till window is hidden by either key.
TEST_F(WiredTill, YesNoKeysCloseTheTillScreensOverlays)
{
    for (void (*key)() : {ptak_Click, pnie_Click}) {
        QWidget* chooser = ui::find(QStringLiteral("fakt"), 1);
        ASSERT_NE(chooser, nullptr);
        chooser->show();
        ask_confirmation(QStringLiteral("Pytanie"), 100);
        key();
        EXPECT_TRUE(chooser->isHidden());
    }
}

// A touch on a background tile closes the overlays too.
TEST_F(WiredTill, BackgroundTouchClosesTheOverlays)
{
    QWidget* chooser = ui::find(QStringLiteral("fakt"), 1);
    ASSERT_NE(chooser, nullptr);
    for (const char* name : {"tloa_MouseDown", "tloe_MouseDown", "tloi1_MouseDown"}) {
        chooser->show();
        handlers::run_mouse_down(QLatin1String(name), -1, 1, 0, 0, 0);
        EXPECT_TRUE(chooser->isHidden()) << name;
    }
    chooser->show();
    handlers::run_click(QStringLiteral("tlo_Click"), 1);
    EXPECT_TRUE(chooser->isHidden());
}
