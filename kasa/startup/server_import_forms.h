// The start-up import as the running till does it: the news appear in the cashier
// information window, and new prices are reloaded into the menu pages.
#pragma once
#include "kasa/startup/price_import.h"
#include "kasa/startup/server_link.h"

namespace startup {

// The till's screen as the import uses it.
class TillImportScreen final : public ImportScreen {
public:
    void show_news() override;
    void reload_prices() override;
};

class TillServerImport final : public ServerImport {
public:
    void check() override { check_server_import(); }
    void import() override;
};

}  // namespace startup
