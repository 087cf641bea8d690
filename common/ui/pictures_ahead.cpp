#include "common/ui/pictures_ahead.h"

#include "common/io/program_end.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QThread>
#include <atomic>
#include <deque>
#include <vector>
#include <future>
#include <mutex>
#include <thread>
#include <memory>

namespace ui {

namespace {

struct Decoded {
    qint64 size = 0;
    QDateTime modified;
    std::shared_future<QImage> image;
};

// Main thread only; the decoding threads touch nothing but their own file.
QHash<QString, Decoded>& ahead()
{
    static QHash<QString, Decoded> pictures;
    return pictures;
}

// The decoding threads; none outlives the application, which they read with,
// and every end of the program joins them first (io::finish_before_end).
struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
};

std::vector<Worker>& workers()
{
    static std::vector<Worker> threads;
    static const bool joined_at_end = [] {
        io::finish_before_end([] {
            for (Worker& w : workers())
                w.thread.join();
            workers().clear();
        });
        return true;
    }();
    Q_UNUSED(joined_at_end);
    return threads;
}

// Joins the threads that have done their work.
void join_finished()
{
    std::vector<Worker>& all = workers();
    for (auto it = all.begin(); it != all.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = all.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void decode_ahead(const QStringList& paths)
{
    // The files to decode, each with the promise of its picture, shared by a few
    // threads that take them in turn. Files named while threads still decode are
    // taken by them: a thread is started only for more files than they are.
    struct Work {
        std::mutex mutex;
        std::deque<std::pair<QString, std::promise<QImage>>> files;
        int threads = 0;  // decoding now
    };
    static const auto work = std::make_shared<Work>();
    join_finished();
    std::vector<std::pair<QString, std::promise<QImage>>> named;
    for (const QString& path : paths) {
        if (path.isEmpty() || ahead().contains(path))
            continue;
        const QFileInfo fi(path);
        if (!fi.isFile())
            continue;
        Decoded d;
        d.size = fi.size();
        d.modified = fi.lastModified();
        std::promise<QImage> promise;
        d.image = promise.get_future().share();
        ahead().insert(path, d);
        named.emplace_back(path, std::move(promise));
    }
    int start = 0;
    {
        const std::lock_guard<std::mutex> lock(work->mutex);
        for (auto& file : named)
            work->files.push_back(std::move(file));
        const int wanted = int(qMin<qsizetype>(qsizetype(work->files.size()),
                                                qBound(1, QThread::idealThreadCount() - 1, 3)));
        start = qMax(0, wanted - work->threads);
        work->threads += start;
    }
    for (int i = 0; i < start; ++i) {
        Worker w;
        w.thread = std::thread([done = w.done] {
            for (;;) {
                std::pair<QString, std::promise<QImage>> file;
                {
                    const std::lock_guard<std::mutex> lock(work->mutex);
                    if (work->files.empty()) {
                        --work->threads;
                        done->store(true);
                        return;
                    }
                    file = std::move(work->files.front());
                    work->files.pop_front();
                }
                file.second.set_value(QImageReader(file.first).read());
            }
        });
        workers().push_back(std::move(w));
    }
}

void decode_folder_ahead(const QString& folder)
{
    const QDir dir(folder);
    QStringList paths;
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("bmp"))
            paths << dir.filePath(name);
    }
    decode_ahead(paths);
}

bool load_pixmap(QPixmap& pm, const QString& path)
{
    const auto it = ahead().constFind(path);
    if (it != ahead().constEnd()) {
        const QFileInfo fi(path);
        if (fi.isFile() && fi.size() == it->size && fi.lastModified() == it->modified) {
            // As QPixmap::load makes a pixmap of the picture it read.
            const QImage& image = it->image.get();
            pm = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
            return !pm.isNull();
        }
        ahead().remove(path);
    }
    return pm.load(path);
}

}  // namespace ui
