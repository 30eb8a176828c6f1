/*
 * Answers class questions by walking a metaclass's Parent chain, and defines the root descriptor
 * of TObject. TObject's destructor reports each object to ObjectFreed. FreeObject runs
 * BeforeDestruction before delete.
 */
#include "platform/classes/Object.h"

#include "platform/classes/ComponentWatch.h"

#include <cstring>

// Starts at this class itself, so a class inherits from itself; a null cls never matches.
bool TMetaClass::InheritsFrom(const TMetaClass* cls) const {
    for (const TMetaClass* c = this; c; c = c->Parent)
        if (c == cls) return true;
    return false;
}

bool TMetaClass::ClassNameIs(const String& name) const {
    // The name is compared without regard to case.
    return name.compare(QLatin1String(Name), Qt::CaseInsensitive) == 0;
}

TObject::~TObject() {
    platform::detail::ObjectFreed(this);
}

TClass TObject::StaticClass() {
    // The root has no parent, and it has no component or item factory.
    static const TMetaClass meta{"TObject", nullptr, platform::detail::plainFactory<TObject>(),
                                 nullptr,   nullptr, nullptr,
                                 platform::detail::madeBytes<TObject>()};
    return &meta;
}

void FreeObject(TObject* obj) {
    if (!obj) return;
    obj->BeforeDestruction();
    delete obj;
}
