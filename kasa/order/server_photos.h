// The till's source of the dish photos that its folder lacks; the program wires
// it as the photo service.
#pragma once
#include "kasa/order/photos.h"

namespace order {

// The photos from the FTP server through the transfer layer; a photo that cannot
// be fetched stays missing (the exchange's error count, which the till keeps, counts it).
class ServerPhotos final : public PhotoSource {
public:
    void fetch(const QList<MissingPhoto>& missing) override;
};

}  // namespace order
