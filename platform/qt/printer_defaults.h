#pragma once
// What a print queue takes by default beyond what Qt tells of it: the orientation its
// owner set for it (a queue set to landscape turns a page laid out portrait).
#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <utility>
#include <vector>

namespace plat::qt {

// The orientation that a queue's options give (the name and value of each, as the print
// system keeps them: "orientation-requested" 3 or "portrait", 4 or "landscape", 5 or
// "reverse-landscape", 6 or "reverse-portrait"; an option "landscape" that is not set to
// false), else otherwise.  A reversed orientation is laid out as the plain one.
QPageLayout::Orientation orientationOfOptions(const std::vector<std::pair<QByteArray, QByteArray>>& options,
                                              QPageLayout::Orientation otherwise);

// The default orientation of the print queue of that name ("queue" or "queue/instance")
// as the print system (CUPS, where its library is installed) keeps it with the user's own
// defaults, else otherwise.
QPageLayout::Orientation printerOrientation(const QString& printerName, QPageLayout::Orientation otherwise);

}  // namespace plat::qt
