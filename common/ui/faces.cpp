#include "common/ui/faces.h"

#include "common/io/program_end.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QSet>

#include <thread>

#ifdef SUITE_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace ui {

namespace {

// The faces the windows name that have a twin of the same metrics here, and the
// style of the twin that matches.
const struct {
    const char* named;  // lower case
    const char* twin;
    const char* style;
} twins[] = {
    {"arial", sans_face, ""},
    // Arial Black is heavier than any Liberation Sans: its heaviest weight.
    {"arial black", sans_face, "Bold"},
    {"times new roman", serif_face, ""},
    {"courier new", mono_face, ""},
    {"courier", mono_face, ""},
};

// The thread reading the font configuration, while it may still read; a program
// that ends before it looked at a face waits for it.
struct ConfigurationReader {
    std::thread thread;
    ~ConfigurationReader()
    {
        if (thread.joinable())
            thread.join();
    }
};

ConfigurationReader& configuration_reader()
{
    static ConfigurationReader reader;
    return reader;
}

// The font configuration is read: a second reading started while the first
// still runs would read it all again.
void font_configuration_read()
{
    if (configuration_reader().thread.joinable())
        configuration_reader().thread.join();
}

// The installed families in lower case, read once.
const QSet<QString>& installed()
{
    static const QSet<QString> families = [] {
        font_configuration_read();
        QSet<QString> s;
        for (const QString& f : QFontDatabase::families())
            s.insert(f.toLower());
        return s;
    }();
    return families;
}

bool is_installed(const QString& family)
{
    return installed().contains(family.toLower());
}

Face resolve(const QString& named)
{
    if (is_installed(named))
        return {{named}, {}};
    const QString key = named.trimmed().toLower();
    for (const auto& t : twins) {
        if (key == QLatin1String(t.named) && is_installed(QLatin1String(t.twin)))
            return {{named, QLatin1String(t.twin)}, QLatin1String(t.style)};
    }
    return {{named, QLatin1String(fallback_face)}, {}};
}

}  // namespace

const Face& resolve_face(const QString& named)
{
    static QHash<QString, Face> cache;
    auto it = cache.constFind(named);
    if (it == cache.constEnd())
        it = cache.insert(named, resolve(named));
    return it.value();
}

QFont with_face(QFont font, const QString& named)
{
    const Face& face = resolve_face(named);
    font.setFamilies(face.families);
    font.setStyleName(face.style);
    return font;
}

void read_font_configuration_ahead()
{
#ifdef SUITE_HAS_FONTCONFIG
    if (!configuration_reader().thread.joinable()) {
        configuration_reader().thread = std::thread([] { FcInit(); });
        io::finish_before_end(font_configuration_read);
    }
#endif
}

namespace {
bool g_default_face_waits = false;
}  // namespace

void use_default_face_from_first_form()
{
    g_default_face_waits = true;
}

namespace detail {

void default_face_before_form()
{
    if (g_default_face_waits) {
        g_default_face_waits = false;
        use_default_face();
    }
}

}  // namespace detail

void use_default_face()
{
    if (!is_installed(QLatin1String(sans_face)))
        return;
    QFont f = QApplication::font();
    f.setFamilies({QLatin1String(sans_face)});
    QApplication::setFont(f);
}

}  // namespace ui
