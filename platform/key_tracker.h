#pragma once
// The keyboard state of this application, for the polled shortcuts: which
// keys are down now and which were pressed since they were last asked about.
// Fed by the application's own key events (an application-wide event
// filter); keys typed in other programs are not seen.

#include <QHash>
#include <QObject>

namespace platform {

class KeyTracker : public QObject {
    Q_OBJECT
public:
    // The tracker of the running application, installed on first use.
    static KeyTracker& instance();

    // `key` is a Qt::Key; Qt::Key_Control, Qt::Key_Shift and Qt::Key_Alt are
    // tracked like other keys (also from the modifiers of other key events).
    bool isDown(int key) const;
    // True when the key was pressed since the last call for that key (auto
    // repeat counts as a press); the call clears the mark.
    bool wasPressedSinceLastPoll(int key);

    // What a poll reads of a key: down now; pressed since its last poll
    // (auto repeat counts as a press); and the modifiers (Ctrl, Shift, Alt)
    // that made a chord with it since then: held at one of its presses, or
    // pressed while it was down. A chord counts even when both keys were
    // released before the poll. Reading clears the pressed and chord marks.
    struct PolledKey {
        bool down = false;
        bool pressed = false;
        Qt::KeyboardModifiers chordedWith;
    };
    PolledKey pollKey(int key);

    // The asynchronous key state of a Windows virtual key: 0x8000 when the
    // key is down, | 1 when it was pressed since the previous query of that
    // key (which clears the mark). Letters are their upper-case codes, digits
    // their characters; unknown keys give 0.
    int asyncKeyState(int virtualKey);
    static int qtKeyFromVirtualKey(int virtualKey);

    // Forgets every key (down and pressed marks).
    void reset();

    // Feeds one key event by hand (what the event filter does).
    void keyPressed(int key);
    void keyReleased(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyTracker(QObject* parent);
    void syncModifiers(Qt::KeyboardModifiers modifiers);

    struct KeyState {
        bool down = false;
        bool pressed = false;
        Qt::KeyboardModifiers chordedWith;
    };
    QHash<int, KeyState> keys_;
};

} // namespace platform
