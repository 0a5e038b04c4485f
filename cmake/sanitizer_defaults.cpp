// Start options of the checked build's test programs (QZ_SANITIZE), read by
// the sanitizers' run-time however a test program is started.

// Whole allocation stacks: Qt is built without frame pointers, so the fast
// unwinder stops at Qt's first frame, and the leak suppressions below could
// not tell Qt's own losses from ours.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

// Leak suppressions.
//
// An exception that escapes an event handler is caught by our dispatch
// (QzApplication::notify), but on its way it unwinds through Qt's own
// QApplication::notify, which Qt builds without exception cleanups: the
// copy of the mouse event Qt made for the receiving widget, and the guard
// pointer it keeps to that widget, are never destroyed. The loss is Qt's,
// about 300 bytes per escaped exception; there is no frame of ours between
// the handler and Qt's dispatch where the exception could be caught sooner.
//  - the event point data of a single-point (mouse) event never destroyed;
//  - the shared count block of a guard pointer never destroyed.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QSinglePointEvent::QSinglePointEvent\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n";
}
