// The till's one state object: every table and scalar of the running till, one
// part per subsystem. Start-up makes it once; handlers reach it through till().
#pragma once
#include "kasa/backoffice/backoffice_state.h"
#include "kasa/fiscal/fiscal_state.h"
#include "kasa/order/catalogue.h"
#include "kasa/order/order_state.h"
#include "kasa/reports/reports_state.h"
#include "kasa/screen/screen_state.h"
#include "kasa/startup/startup_state.h"

#include <memory>

namespace kasa {

struct Till {
    Till();

    StartupState startup;
    // The products and the menu the till sells from.
    order::Catalogue catalogue;
    ScreenState screen;
    OrderState order;
    FiscalState fiscal;
    ReportsState reports;
    BackofficeState backoffice;
};

// The running till's state.
Till& till();
// Throws the state away and makes a fresh one with the start-up defaults (start-up
// and every test begin here).
Till& reset_till();
// The same, handing the state it replaces to the caller (tests compare the two).
Till& reset_till(std::unique_ptr<Till>& previous);

}  // namespace kasa
