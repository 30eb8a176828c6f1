// TEditedObject<T>: an editor form's pointer to an object it edits and does not own (a
// chart, a series, an axis, a title, a wall, a picture...). It hears when that object is
// freed (a component through its free notification, any other object through its
// destructor) and from then on answers null, so every handler that checks its object before
// using it stops using a freed one, also after a modal loop in which other code freed it.
// OnFree runs as the object goes (only to be compared, never read).
//
// A form declares what it edits by binding each such member to itself (`{this}`): the form
// then watches the object as edited (TCustomForm::AddEdited), so that a modal run of it ends
// as cancelled as soon as the object goes, whatever its handlers do, and a page that is not
// modal answers EditedFreed. An editor form keeps no other pointer to what it edits.
#pragma once

#include "platform/classes/ComponentWatch.h"
#include "platform/controls/CustomForm.h"

template <class T> class TEditedObject {
public:
    TEditedObject() = default;
    explicit TEditedObject(T* Value) { *this = Value; }
    // Bound to the form that edits the object (see above).
    explicit TEditedObject(TCustomForm* Form) : FForm(Form) {}
    TEditedObject(const TEditedObject&) = delete;
    TEditedObject& operator=(const TEditedObject&) = delete;

    TEditedObject& operator=(T* Value) {
        if (FAsObject) {
            if (FForm && FWatch.Alive(FAsObject)) FForm->RemoveEdited(FAsObject);
            FWatch.Forget(FAsObject);
        }
        FObject = Value;
        FAsObject = Value;
        FWatch.Watch(FAsObject);
        if (FForm && FWatch.Alive(FAsObject)) FForm->AddEdited(FAsObject);
        return *this;
    }
    // The object while it is alive and not being destroyed, else null.
    T* Get() const { return FWatch.Alive(FAsObject) ? FObject : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

    // Whether Object is the one last given, alive or not (only compared: a series being
    // freed still announces itself).
    bool Holds(const TObject* Object) const { return Object && Object == FAsObject; }

    TNotifyEvent& OnFree() { return FWatch.OnFree; }
    // The form the object is bound to, or null.
    TCustomForm* Form() const { return FForm; }

private:
    TCustomForm* FForm = nullptr;
    TComponentWatch FWatch;
    T* FObject = nullptr;
    // The same object as a TObject: only assignments need T complete.
    TObject* FAsObject = nullptr;
};
