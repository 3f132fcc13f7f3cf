#include "forms/common/pixmap_cache.h"

#include <QPixmapCache>

namespace keyloom {

namespace {

// Pauses under way, and the cache's own limit (kB) while there are any.
int g_pauses = 0;
int g_pixmapCacheLimit = 0;

}  // namespace

void PausePixmapCache() {
    if (g_pauses++ > 0) return;
    g_pixmapCacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
}

void ResumePixmapCache() {
    if (g_pauses == 0 || --g_pauses > 0) return;
    QPixmapCache::setCacheLimit(g_pixmapCacheLimit);
}

}  // namespace keyloom
