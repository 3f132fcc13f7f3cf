#pragma once

namespace keyloom {

// The style keeps pixmaps of a window's buttons, frames and scroll bars in the program-wide
// pixmap cache, keyed by that window's own palettes, which never come back once it closes:
// every opening of a window would leave them behind until the cache is full. Emptying the cache
// afterwards is not enough: Qt 6.4 keeps the name of every pixmap it ever dropped (about 1 kB
// per opening). So nothing is cached while such a window is open: PausePixmapCache when it
// opens (or blocks the main window), ResumePixmapCache when it goes; the pauses are counted,
// and the cache's own limit comes back with the last.
void PausePixmapCache();
void ResumePixmapCache();

}  // namespace keyloom
