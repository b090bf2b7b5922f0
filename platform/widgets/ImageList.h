#pragma once

#include <QPixmap>

// A row of equally sized images kept in one strip bitmap; one image at a time is copied out into a
// bitmap of the list's image size.
class TImageList {
public:
    TImageList(const QPixmap& strip, int width, int height);

    int Count() const;
    int Width() const { return width; }
    int Height() const { return height; }
    // Copies image number index into bitmap, which takes the list's image size. An index outside
    // the list leaves bitmap empty.
    void GetBitmap(int index, QPixmap& bitmap) const;

private:
    QPixmap strip;
    int width;
    int height;
};
