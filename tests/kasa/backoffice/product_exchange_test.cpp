// The editor's exchange of produkty.baz and menu.baz with the till's folder on a
// real FTP server on loopback.
#include "kasa/backoffice/products/product_editing.h"
#include "tests/kasa/backoffice/editor_fixture.h"
#include "tests/support/ftp_server.h"

#include <QFileInfo>

using namespace backoffice;

namespace {

class ProductExchange : public EditorTill {
protected:
    probe::FtpServer server;

    // The base fixture goes first because the server profile is written into the program folder it
    // provides. The till's folder is created on the server here, since an export doesn't create
    // it.
    void SetUp() override
    {
        EditorTill::SetUp();
        ASSERT_TRUE(server.running());
        server.write_profile(folders.program());
        QDir().mkpath(server.path(QStringLiteral("Bistro/Kasa1")));
    }
    // Reads the server's folder straight from disk, so a check of what arrived doesn't depend on
    // the transfer code being tested.
    QByteArray on_server(const char* name) const
    {
        return probe::read_bytes(server.path(QStringLiteral("Bistro/Kasa1/") + QLatin1String(name)));
    }
    QByteArray local(const char* name) const { return probe::read_bytes(till_file(QLatin1String(name))); }
};

}  // namespace

TEST_F(ProductExchange, ExportSendsBothFilesAndImportBringsThemBack)
{
    kasa::Till& t = till();
    // Gives the exported file a price that the fixture's own catalogue lacks, which later tells
    // the imported file from the local one.
    ASSERT_TRUE(edit_name_and_price(t, 11, 2, QStringLiteral("Piwo"), QStringLiteral("11,00")));
    // Command 2 exports and 1 imports; 0 only shows the first free number.
    product_file_command(t, 2);
    EXPECT_EQ(said.messages, (QStringList{QStringLiteral("Export do Bistro/Kasa1"), QStringLiteral("Ceny zostały wysłane")}));
    EXPECT_EQ(said.statuses.value(0), QStringLiteral("wysyłanie na serwer..."));
    EXPECT_EQ(on_server("produkty.baz"), local("produkty.baz"));
    EXPECT_EQ(on_server("menu.baz"), local("menu.baz"));
    EXPECT_TRUE(text_of(on_server("produkty.baz")).contains(QStringLiteral("*cena=11.00#")));

    // The server's pair replaces the local one and the tables are read again.
    probe::write_bytes(till_file(QStringLiteral("produkty.baz")), catalogue_bytes("produkty.baz"));
    probe::write_bytes(till_file(QStringLiteral("menu.baz")), QByteArray());
    // Puts the old price back into memory as well, so the 11.00 checked after the import must come
    // from tables that were read again.
    reload();
    said.messages.clear();
    product_file_command(t, 1);
    EXPECT_EQ(said.messages,
              (QStringList{QStringLiteral("Import z Bistro/Kasa1"), QStringLiteral("Ceny zostały zaimportowane")}));
    EXPECT_EQ(local("produkty.baz"), on_server("produkty.baz"));
    EXPECT_EQ(local("menu.baz"), on_server("menu.baz"));
    EXPECT_EQ(product(11).price, QStringLiteral("11.00"));
    // The download's temporary file must not be left beside the real one.
    EXPECT_FALSE(QFileInfo::exists(till_file(QStringLiteral("produkty.baz.imp"))));
}

TEST_F(ProductExchange, ImportWithoutMenuFileOnTheServerKeepsBothLocalFiles)
{
    // The server offers a different product 1 but no menu. If the products file were replaced
    // before the menu was known to be there, this name would show up locally.
    probe::write_bytes(server.path(QStringLiteral("Bistro/Kasa1/produkty.baz")), "~001=Obcy#\r\n");
    const QByteArray products = local("produkty.baz"), menu = local("menu.baz");
    product_file_command(till(), 1);
    EXPECT_EQ(said.messages, (QStringList{QStringLiteral("Import z Bistro/Kasa1"), QStringLiteral("Brak na serwerze pliku")}));
    EXPECT_EQ(local("produkty.baz"), products);
    EXPECT_EQ(local("menu.baz"), menu);
    // The tables in memory keep the old product as well, not just the files.
    EXPECT_EQ(product(1).name, QStringLiteral("Kotlet schabowy"));
}

TEST_F(ProductExchange, ExportStopsAtTheFirstFailure)
{
    // No till folder on the server: nothing is uploaded anywhere.
    QDir(server.path(QStringLiteral("Bistro/Kasa1"))).removeRecursively();
    // With the folder gone, a failed change of directory must end the export. Otherwise the files
    // would land in the parent folder or the root, which the last two checks look at.
    product_file_command(till(), 2);
    EXPECT_EQ(said.messages, (QStringList{QStringLiteral("Export do Bistro/Kasa1"), QStringLiteral("Brak dostępu do serwera")}));
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("Bistro/produkty.baz"))));
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("produkty.baz"))));
}
