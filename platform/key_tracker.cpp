#include "platform/key_tracker.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

#include <utility>

namespace platform {

namespace {

// The modifier keys that make chords, with their modifier flags.
constexpr std::pair<Qt::KeyboardModifier, int> ModifierKeys[] = {
    {Qt::ControlModifier, Qt::Key_Control},
    {Qt::ShiftModifier, Qt::Key_Shift},
    {Qt::AltModifier, Qt::Key_Alt},
};

// A pop-up (menu, open drop-down list) or a modal window has the keyboard.
bool keyTakenByPopupOrDialog()
{
    return QApplication::activePopupWidget() || QApplication::activeModalWidget();
}

} // namespace

KeyTracker& KeyTracker::instance()
{
    static QPointer<KeyTracker> tracker;
    if (!tracker) {
        QCoreApplication* app = QCoreApplication::instance();
        tracker = new KeyTracker(app);
        if (app)
            app->installEventFilter(tracker);
    }
    return *tracker;
}

KeyTracker::KeyTracker(QObject* parent)
    : QObject(parent)
{
}

bool KeyTracker::isDown(int key) const
{
    return keys_.value(key).down;
}

bool KeyTracker::wasPressedSinceLastPoll(int key)
{
    return pollKey(key).pressed;
}

KeyTracker::PolledKey KeyTracker::pollKey(int key)
{
    const auto it = keys_.find(key);
    if (it == keys_.end())
        return {};
    return {it->down, std::exchange(it->pressed, false), std::exchange(it->chordedWith, {})};
}

int KeyTracker::asyncKeyState(int virtualKey)
{
    const int key = qtKeyFromVirtualKey(virtualKey);
    if (key == 0)
        return 0;
    const PolledKey polled = pollKey(key);
    return (polled.down ? 0x8000 : 0) | (polled.pressed ? 1 : 0);
}

int KeyTracker::qtKeyFromVirtualKey(int vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return vk;   // Qt::Key_0.. and Qt::Key_A.. use the same codes
    if (vk >= 0x70 && vk <= 0x87)   // F1 to F24
        return Qt::Key_F1 + (vk - 0x70);
    switch (vk) {
    case 0x08: return Qt::Key_Backspace;
    case 0x09: return Qt::Key_Tab;
    case 0x0D: return Qt::Key_Return;
    case 0x10: return Qt::Key_Shift;
    case 0x11: return Qt::Key_Control;
    case 0x12: return Qt::Key_Alt;
    case 0x13: return Qt::Key_Pause;
    case 0x14: return Qt::Key_CapsLock;
    case 0x1B: return Qt::Key_Escape;
    case 0x20: return Qt::Key_Space;
    case 0x21: return Qt::Key_PageUp;
    case 0x22: return Qt::Key_PageDown;
    case 0x23: return Qt::Key_End;
    case 0x24: return Qt::Key_Home;
    case 0x25: return Qt::Key_Left;
    case 0x26: return Qt::Key_Up;
    case 0x27: return Qt::Key_Right;
    case 0x28: return Qt::Key_Down;
    case 0x2D: return Qt::Key_Insert;
    case 0x2E: return Qt::Key_Delete;
    default: return 0;
    }
}

void KeyTracker::reset()
{
    keys_.clear();
}

void KeyTracker::keyPressed(int key)
{
    // The modifiers held at this press make a chord with the key; a
    // modifier pressed makes one with every key down.
    Qt::KeyboardModifiers held;
    Qt::KeyboardModifiers pressedModifier;
    for (const auto& [modifier, modifierKey] : ModifierKeys) {
        if (modifierKey == key)
            pressedModifier = modifier;
        else if (isDown(modifierKey))
            held |= modifier;
    }
    if (pressedModifier != Qt::NoModifier) {
        for (auto it = keys_.begin(); it != keys_.end(); ++it)
            if (it.key() != key && it->down)
                it->chordedWith |= pressedModifier;
    }
    KeyState& state = keys_[key];
    state.down = true;
    state.pressed = true;
    state.chordedWith |= held;
}

void KeyTracker::keyReleased(int key)
{
    keys_[key].down = false;
}

void KeyTracker::syncModifiers(Qt::KeyboardModifiers modifiers)
{
    for (const auto& [modifier, key] : ModifierKeys) {
        const bool held = modifiers.testFlag(modifier);
        if (held && !isDown(key))
            keyPressed(key);
        else if (!held && isDown(key))
            keyReleased(key);
    }
}

bool KeyTracker::eventFilter(QObject* watched, QEvent* event)
{
    // A key event reaches the filter once per object it passes through (its
    // window, the focus widget, the parents it propagates to); marking a key
    // down or pressed twice changes nothing.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:   // a key taken by a shortcut sends no KeyPress
    case QEvent::KeyRelease: {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        const bool isModifierKey = key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt
                                   || key == Qt::Key_Meta || key == Qt::Key_AltGr;
        if (event->type() == QEvent::KeyRelease) {
            if (!keyEvent->isAutoRepeat() && key != 0 && key != Qt::Key_unknown)
                keyReleased(key);
        } else if (keyTakenByPopupOrDialog()) {
            // Escape that closes a menu, the arrows that walk it, the keys of
            // a message box: they belong to that window, never to the
            // window's shortcuts.
        } else if (key != 0 && key != Qt::Key_unknown) {
            keyPressed(key);
        }
        if (!isModifierKey)
            syncModifiers(keyEvent->modifiers());
        break;
    }
    case QEvent::ApplicationStateChange:
        // Keys released while another program has the keyboard are never
        // seen: nothing counts as held once the application is left.
        if (watched == QCoreApplication::instance()
            && QGuiApplication::applicationState() != Qt::ApplicationActive) {
            for (KeyState& state : keys_)
                state.down = false;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
