// Dish photos that the till folder lacks, fetched from the server folder
// "/Potrawy_jpg/" over one connection (the till's own source: server_photos.h).
#pragma once
#include <QList>
#include <QPair>
#include <QString>

namespace order {

// A missing photo: where it goes on this machine, and its file name on the server.
using MissingPhoto = QPair<QString, QString>;

class PhotoSource {
public:
    virtual ~PhotoSource() = default;
    virtual void fetch(const QList<MissingPhoto>& missing) = 0;
};

// Fetches nothing (tests without a server).
class NoPhotos final : public PhotoSource {
public:
    void fetch(const QList<MissingPhoto>&) override {}
};

}  // namespace order
