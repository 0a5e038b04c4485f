#pragma once
// A control of a window whose form is built the first time it is used.
//
// The member stands where a pointer to the control stood and reads like one
// (`->`, `*`, conversion to the control's class and its bases, tests and
// comparisons); every one of these uses builds the control's form first, so
// no code has to know which forms are built. Code that puts a picture of its
// own in a control's place assigns it: the form is built first, so its
// building never undoes the assignment.

#include <cstdint>

#include <QObject>

class TForm1;

namespace qz {

// The window that builds its forms on demand.
class FormHost {
public:
    virtual void buildForm(std::uint8_t form) = 0;

protected:
    ~FormHost() = default;
};

// The form a control belongs to, and the window that builds it (none once
// the window is being destroyed: a form nobody used is never built then).
struct FormOfControl {
    FormHost* host;
    std::uint8_t form;
};

template <typename T>
class FormControl {
public:
    // A copy is a use: it holds the control itself.
    FormControl(const FormControl& other) : control_(other.get()), form_(other.form_) {}
    FormControl& operator=(const FormControl&) = delete;
    FormControl& operator=(T* control)
    {
        get();
        control_ = control;
        return *this;
    }

    T* get() const
    {
        if (!control_ && form_->host)
            form_->host->buildForm(form_->form);
        return control_;
    }
    operator T*() const { return get(); }
    // A comparison with an object that exists builds nothing: a control
    // not built yet cannot be it. (An event filter asks which control it
    // watches on every event.) Only a comparison with null needs the form.
    friend bool operator==(const FormControl& control, const QObject* object)
    {
        if (!control.control_ && !object)
            return control.get() == nullptr;
        return control.control_ == object;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

private:
    friend class ::TForm1;
    explicit FormControl(const FormOfControl* form) : form_(form) {}
    void bind(T* control) { control_ = control; }

    T* control_ = nullptr;
    const FormOfControl* form_;
};

} // namespace qz
