#pragma once

// Loading a picture by path (a Qt resource path such as
// ":/assets/camera04.bmp" or a file path), by its extension (.bmp, .jpg or
// .jpeg). While anyone holds a picture, loading the same path again returns
// the same object, so a picture shared by several markers is decoded once.

#include <memory>

#include <QString>

#include "Graphics.h"

// Throws EPictureError when the file is missing or cannot be decoded.
std::shared_ptr<const TGraphic> LoadPicture(const QString& path);
