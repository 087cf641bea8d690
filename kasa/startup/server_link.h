// The till's link to the firm's server as start-up uses it: the settings form
// (firm, till, server account) and the import of the price lists and notices
// the price program announced.
#pragma once

namespace startup {

class SettingsForm {
public:
    virtual ~SettingsForm() = default;
    // Built once at start-up, hidden.
    virtual void build() = 0;
    // Shows it (the accounts window's "Ustawienia").
    virtual void open() {}
    // Hides it when it is built; one still waiting to be built stays so.
    virtual void hide() {}
};

class NoSettingsForm final : public SettingsForm {
public:
    void build() override {}
    void open() override {}
};

class ServerImport {
public:
    virtual ~ServerImport() = default;
    // Office mode: looks for announced changes before the import.
    virtual void check() = 0;
    // Downloads and activates what the server announced.
    virtual void import() = 0;
};

class NoServerImport final : public ServerImport {
public:
    void check() override {}
    void import() override {}
};

}  // namespace startup
