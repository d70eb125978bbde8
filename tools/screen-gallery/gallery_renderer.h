#pragma once

#include "gallery_case.h"

#include <QImage>

// Builds a case in a window of its size and renders it at `scale` device pixels per pixel.
QImage renderGalleryCase(const GalleryCase &galleryCase, qreal scale);
