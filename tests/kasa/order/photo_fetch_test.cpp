// Dish photos missing in the till's folder come from the server's "/Potrawy_jpg/".
#include "tests/kasa/order/order_fixture.h"

#include "kasa/order/server_photos.h"
#include "tests/support/ftp_server.h"

#include <QDir>

using namespace order;

TEST(PhotoFetch, MissingPhotosComeFromTheServerAndShowAtOnce)
{
    probe::TempFolders folders;
    probe::FtpServer server;
    ASSERT_TRUE(server.running());
    kasa::Till& t = kasa::reset_till();
    order::ServerPhotos photos;
    // The load below reaches the photo source through this pointer, and it points at a local
    // object, so reset_services() at the end has to run while photos still exists.
    kasa::services().photos.set(&photos);
    server.write_profile(folders.program());
    QDir().mkpath(server.path(QStringLiteral("Potrawy_jpg")));
    probe::write_bytes(server.path(QStringLiteral("Potrawy_jpg/schabowy.jpg")), "jpeg bytes");
    t.startup.company_name = QStringLiteral("Firma");
    t.startup.till_name = QStringLiteral("Kasa1");
    const QString till = folders.program() + QStringLiteral("/Firma/Kasa1/");
    // The till's folder gets the product file but no potrawy/schabowy.jpg, which makes product 1's
    // photo a missing one.
    probe::write_bytes(till + QStringLiteral("produkty.baz"), probe::read_bytes(QStringLiteral(ORDER_TEST_DATA "/produkty.baz")));

    load_product_tables();
    EXPECT_EQ(probe::read_bytes(till + QStringLiteral("potrawy/schabowy.jpg")), QByteArray("jpeg bytes"));
    // The link is filled by the same load that fetched the photo; no second load_product_tables()
    // is needed.
    EXPECT_EQ(t.catalogue.product(1).link, till + QStringLiteral("potrawy/schabowy.jpg"));
    EXPECT_EQ(t.startup.ftp_error_count, 0);
    kasa::reset_services();
}
