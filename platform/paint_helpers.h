#pragma once
// Qt's raster painting shares a large fill (a tall bar, a pane's frame)
// among the threads of the application's global thread pool, and the pool
// starts a thread for each core the first time such fills come. While the
// main window is built and first painted, starting those threads costs its
// thread more than the fills gain: the pool is held to one thread, started
// at once, until the window has been painted.

namespace platform {

// Holds the global thread pool to one thread and starts it. Call once the
// application object exists. A second hold before a release changes nothing.
void holdPaintHelpers();

// Gives the pool back the thread count it had before the hold; nothing when
// it is not held.
void releasePaintHelpers();

} // namespace platform
