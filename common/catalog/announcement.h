// The price announcement aktualizacja.baz in a till's server folder: the
// price-list program writes it when it sends new prices, the till rewrites it
// when it has fetched them and again when it has put them in place, and the
// price-list program reads it back to show how far the till has got. Text,
// Windows-1250, one record "~" value "#" a line, CR LF, ended by "~end#".
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace catalog {

namespace announcement_status {
inline constexpr int sent = 0;       // written by the price-list program
inline constexpr int fetched = 1;    // the till has downloaded the announced files
inline constexpr int activated = 2;  // the till works with the new prices
// No usable announcement (missing, empty, damaged, an unknown status): never written.
inline constexpr int unreadable = 99;
}  // namespace announcement_status

struct Announcement {
    int status = announcement_status::unreadable;
    // Fetched and activated: the date and time of the till's step ("dd.mm.yyyy",
    // "hh:mm"); empty when sent.
    QString date;
    QString time;
    // Sent: the four file names, relative to the till's server folder (the
    // products and menu files with the new prices, then the two as edited).
    // Fetched and activated: the two files put in place, with the firm and till
    // folders in front ("Firma/Kasa/produkty Firma_Kasa.fix").
    QStringList files;
};

// The announcement of new prices: status sent and the four names in this order.
Announcement prices_sent(const QString& products_fix, const QString& menu_fix, const QString& products,
                         const QString& menu);
// The till's step: status fetched or activated, the date and time of the moment,
// and the two files put in place (already with the firm and till folders in front).
Announcement till_step(int status, const QDateTime& moment, const QString& products_fix, const QString& menu_fix);

// The file's bytes: the status, the date and time unless sent, the files, "~end#".
QByteArray write_announcement(const Announcement& a);
// The announcement a file holds, read record by record (at most 100 characters
// each) up to "end"; status unreadable when the first record is not 0, 1 or 2.
Announcement read_announcement(const QByteArray& bytes);

}  // namespace catalog
