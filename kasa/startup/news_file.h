// The cashier's news file: its text is taken once, and the file is then removed.
#pragma once
#include <QString>

namespace startup {

// Reads the whole news file (Windows-1250, line ends kept), empties it and deletes
// it. No file: an empty text and nothing touched beyond the existence test. A file
// that cannot be read is kept for the next start.
QString take_news_text(const QString& path);

}  // namespace startup
