#include "tools/demo_pictures/demo_pictures.h"

#include "common/catalog/catalog_format.h"
#include "common/text/field_reader.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace demo {

namespace {

// A card has a magnetic stripe and the word small at its foot; a coin is a disc;
// a warning has yellow stripes round a white band with the word.
enum class Shape { tile, card, coin, warning };

struct Icon {
    const char* file;
    const char* word;  // UTF-8
    QColor back;
    QSize size;
    Shape shape = Shape::tile;
};

const QSize key_size(160, 120);
const QSize coin_size(80, 80);
const QSize note_size(140, 70);
const QSize order_icon_size(70, 60);

const Icon icons[] = {
    {"bg_wood.jpg", "", QColor(150, 105, 60), QSize(1024, 768)},
    {"karta klienta.jpg", "Karta klienta", QColor(130, 200, 255), QSize(300, 160), Shape::card},
    {"strzalkalewa.bmp", "Wstecz", QColor(230, 230, 230), QSize(100, 60)},
    {"strzalkaprawa.bmp", "Dalej", QColor(230, 230, 230), QSize(100, 60)},
    // The notes and coins of the payment screen and the cash count.
    {"dziesieczlotych.jpg", "10 zł", QColor(190, 150, 110), note_size},
    {"dwadziesciazlotych.jpg", "20 zł", QColor(170, 140, 200), note_size},
    {"piecdziesiatzlotych.jpg", "50 zł", QColor(120, 170, 220), note_size},
    {"stozlotych.jpg", "100 zł", QColor(130, 190, 130), note_size},
    {"dwiesciezlotych.jpg", "200 zł", QColor(230, 200, 120), note_size},
    {"5 zl.jpg", "5 zł", QColor(225, 190, 90), coin_size, Shape::coin},
    {"2 zl.jpg", "2 zł", QColor(215, 200, 150), coin_size, Shape::coin},
    {"1 zl.jpg", "1 zł", QColor(200, 200, 205), coin_size, Shape::coin},
    {"50 gr.jpg", "50 gr", QColor(215, 215, 220), coin_size, Shape::coin},
    {"20 gr.jpg", "20 gr", QColor(225, 225, 230), coin_size, Shape::coin},
    {"10 gr.jpg", "10 gr", QColor(235, 235, 240), coin_size, Shape::coin},
    {"pp252.jpg", "Pojemnik", QColor(200, 225, 235), QSize(80, 70)},
    // The supplier-order window's mode icons: the pencil shows the position list,
    // the check puts the positions into the order text.
    {"zegar.jpg", "Zegar", QColor(235, 235, 200), order_icon_size},
    {"lista.jpg", "Kasuj", QColor(255, 200, 180), order_icon_size},
    {"lupa.jpg", "Lupa", QColor(210, 230, 255), order_icon_size},
    {"check.jpg", "Do treści", QColor(190, 240, 190), order_icon_size},
    {"numerowanie.jpg", "1. 2. 3.", QColor(240, 220, 255), order_icon_size},
    {"olowek.jpg", "Pozycje", QColor(255, 240, 150), order_icon_size},
    // The mail icon's turns while an order waits to be mailed.
    {"polaczenia1.jpg", "Poczta", QColor(255, 255, 200), key_size},
    {"polaczenia2.jpg", "Poczta .", QColor(255, 245, 180), key_size},
    {"polaczenia3.jpg", "Poczta ..", QColor(255, 235, 160), key_size},
    {"polaczenia4.jpg", "Poczta ...", QColor(255, 225, 140), key_size},
    {"tembo.jpg", "Tembo", QColor(255, 200, 80), QSize(80, 70)},
    {"smakol.jpg", "Smakol", QColor(255, 120, 60), QSize(80, 70)},
    {"klucza.jpg", "Klucz", QColor(255, 230, 120), key_size},
    {"kluczb.jpg", "Klucz", QColor(255, 200, 90), key_size},
    {"iwaga.jpg", "Waga", QColor(200, 230, 255), key_size},
    {"iwagb.jpg", "Zeruj", QColor(170, 210, 255), key_size},
    {"koszyk.jpg", "Koszyk", QColor(200, 255, 200), key_size},
    {"stop.jpg", "Przerwa", QColor(255, 120, 120), key_size},
    {"telefon.jpg", "Telefon", QColor(200, 200, 255), key_size},
    // The telephone mode's key and the icon that blinks over the plain telephone
    // key while served dishes wait: red and striped, unlike anything beside it.
    {"telefona.jpg", "Telefon", QColor(215, 30, 30), key_size, Shape::warning},
    {"list 1.jpg", "Lista", QColor(255, 255, 200), key_size},
    {"grosze.jpg", "Grosze", QColor(230, 210, 150), key_size},
    {"otwieranie.jpg", "Szuflada", QColor(210, 210, 210), key_size},
    {"worekkasy.jpg", "Stan kasy", QColor(220, 200, 160), key_size},
};

// Colours of the dish photos, taken in turn.
const QColor dish_colours[] = {{250, 210, 160}, {255, 170, 150}, {200, 235, 170}, {255, 235, 150},
                               {190, 220, 250}, {230, 200, 240}, {250, 190, 210}, {210, 240, 230}};

// The word fills `area` (the whole tile when empty).
QImage tile(const QSize& size, const QColor& back, const QString& word, Shape shape = Shape::tile, QRect area = {})
{
    const bool card = shape == Shape::card;
    QImage img(size, QImage::Format_RGB32);
    img.fill(back);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (word.isEmpty()) {
        // A plain wooden background: darker grain lines.
        p.setPen(QPen(back.darker(125), 3));
        for (int y = 7; y < size.height(); y += 23)
            p.drawLine(0, y, size.width(), y + 4);
        return img;
    }
    p.setPen(QPen(back.darker(160), 3));
    if (shape == Shape::coin) {
        // A coin on a white ground, its rim drawn twice.
        p.fillRect(img.rect(), Qt::white);
        p.setBrush(back);
        p.drawEllipse(QRectF(2.5, 2.5, size.width() - 5, size.height() - 5));
        p.drawEllipse(QRectF(9.5, 9.5, size.width() - 19, size.height() - 19));
        p.setBrush(Qt::NoBrush);
        area = QRect(14, 14, size.width() - 28, size.height() - 28);
    } else {
        if (shape == Shape::warning) {
            p.setPen(QPen(QColor(255, 215, 0), size.height() / 8));
            for (int x = -size.height(); x < size.width(); x += size.height() / 3)
                p.drawLine(x, size.height(), x + size.height(), 0);
            const QRect band(0, size.height() / 4, size.width(), size.height() / 2);
            p.fillRect(band, Qt::white);
            area = band.adjusted(6, 2, -6, -2);
            p.setPen(QPen(back.darker(160), 3));
        }
        p.drawRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    if (card) {
        // Texts of the till lie over the card's middle: the word keeps to its foot.
        p.fillRect(QRect(0, size.height() / 5, size.width(), size.height() / 6), back.darker(170));
        f.setPixelSize(size.height() / 7);
        p.setFont(f);
        p.setPen(QColor(30, 30, 30));
        p.drawText(QRect(10, 0, size.width() - 20, size.height() - 8), Qt::AlignRight | Qt::AlignBottom, word);
        return img;
    }
    // The largest size at which the word fits into the tile with a margin.
    if (area.isEmpty()) {
        area = QRect(6, 4, size.width() - 12, size.height() - 8);
    } else if (shape == Shape::tile) {
        // A dish: a plate under its name.
        const QRectF plate(size.width() * 0.15, area.bottom() + 12, size.width() * 0.7, size.height() - area.bottom() - 22);
        p.setPen(QPen(back.darker(150), 3));
        p.setBrush(QColor(250, 250, 250));
        p.drawEllipse(plate);
        p.setBrush(back.lighter(110));
        p.drawEllipse(plate.adjusted(plate.width() * 0.2, plate.height() * 0.2, -plate.width() * 0.2, -plate.height() * 0.2));
        p.setBrush(Qt::NoBrush);
    }
    for (int pt = size.height() / 2; pt > 4; --pt) {
        f.setPixelSize(pt);
        const QRect need = QFontMetrics(f).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, word);
        if (need.width() <= area.width() && need.height() <= area.height())
            break;
    }
    p.setFont(f);
    p.setPen(QColor(30, 30, 30));
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, word);
    return img;
}

// A file that exists already is kept.
bool save(const QImage& img, const QString& path, Written& out)
{
    if (QFileInfo::exists(path))
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !img.save(path)) {
        out.error = QStringLiteral("cannot write ") + path;
        return false;
    }
    out.files << path;
    return true;
}

QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file of the till folder, or of the program folder while the till has none.
QByteArray till_or_program_file(const QString& folder, const QString& till, const QString& name)
{
    const QString own = till + QLatin1Char('/') + name;
    return read_all(QFileInfo::exists(own) ? own : folder + QLatin1Char('/') + name);
}

// The till's photo folder: an existing one in any letter case, else "Potrawy".
QString photo_folder(const QString& till)
{
    const QStringList found = QDir(till).entryList({QStringLiteral("potrawy")}, QDir::Dirs);
    return till + QLatin1Char('/') + (found.isEmpty() ? QStringLiteral("Potrawy") : found.first());
}

}  // namespace

QStringList icon_names()
{
    QStringList names;
    for (const Icon& i : icons)
        names << QString::fromUtf8(i.file);
    return names;
}

Written write_demo_pictures(const QString& folder)
{
    Written out;
    for (const Icon& i : icons) {
        if (!save(tile(i.size, i.back, QString::fromUtf8(i.word), i.shape), folder + QStringLiteral("/Ikonki/") + QString::fromUtf8(i.file), out))
            return out;
    }

    // The firm and till of init.inf ("~" firm "=" till "#").
    text::FieldChannel init;
    if (!init.open(folder + QStringLiteral("/init.inf")))
        return out;
    init.field_reader(QStringLiteral("~"), 100, QStringLiteral("="));
    const QString firm = init.field_text;
    init.field_reader(QStringLiteral("="), 100, QStringLiteral("#"));
    const QString till_name = init.field_text;
    if (firm.isEmpty() || till_name.isEmpty())
        return out;
    const QString till = folder + QLatin1Char('/') + firm + QLatin1Char('/') + till_name;
    const QString photos = photo_folder(till);

    // One photo per picture name, with the menu caption or the product name on it.
    QList<QPair<QString, QString>> wanted;
    for (const catalog::SlotLine& s :
         catalog::read_menu_file_for_till(till_or_program_file(folder, till, QStringLiteral("menu.baz")))) {
        if (!s.picture.trimmed().isEmpty())
            wanted << qMakePair(s.picture.trimmed(), s.caption);
    }
    const catalog::TillProductRead products =
        catalog::read_product_file_for_till(till_or_program_file(folder, till, QStringLiteral("produkty.baz")));
    for (const catalog::ProductRecord& r : products.records) {
        const QString name = catalog::link_file_name(r.link);
        if (!name.isEmpty())
            wanted << qMakePair(name, r.name);
    }
    // The word keeps to the upper part: the name tag and the set mark of a menu
    // button lie over the middle and the foot of its picture.
    int n = 0;
    for (const auto& [name, word] : wanted) {
        const QColor& back = dish_colours[n++ % (sizeof dish_colours / sizeof dish_colours[0])];
        if (!save(tile(QSize(240, 200), back, word, Shape::tile, QRect(8, 6, 224, 74)), photos + QLatin1Char('/') + name, out))
            return out;
    }
    return out;
}

}  // namespace demo
