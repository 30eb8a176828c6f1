// The places of a chart's settings, found from the type information: its sub-objects and the
// items of its collections at any depth, as a writer finds them.
#pragma once

#include "chart/engine/pictures/TeePicture.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Graphic.h"

#include <functional>
#include <vector>

// One step from an object to a sub-object: a published class-typed property, or an item of
// the collection the previous step reached.
struct TStep {
    String Prop; // empty for an item
    int Item = -1;
};
using TPath = std::vector<TStep>;

inline String PathText(const TPath& Path, const String& Last = {}) {
    String text;
    for (const TStep& s : Path)
        text +=
            s.Prop.isEmpty() ? QStringLiteral("[%1]").arg(s.Item) : (text.isEmpty() ? s.Prop : "." + s.Prop);
    if (!Last.isEmpty()) text += text.isEmpty() ? Last : "." + Last;
    return text;
}

// The object at Path from Root, or null.
inline TPersistent* At(TPersistent* Root, const TPath& Path) {
    TObject* o = Root;
    for (const TStep& s : Path) {
        if (!o) return nullptr;
        if (s.Prop.isEmpty()) {
            auto* c = dynamic_cast<TCollection*>(o);
            o = c && s.Item < c->Count() ? c->Items(s.Item) : nullptr;
        } else {
            PPropInfo p = GetPropInfo(o, s.Prop);
            o = p && IsPropPresent(o, p) ? GetObjectProp(o, p) : nullptr;
        }
    }
    return dynamic_cast<TPersistent*>(o);
}

inline bool IsReference(TObject* Instance, PPropInfo Prop) {
    TObject* value = IsPropPresent(Instance, Prop) ? GetObjectProp(Instance, Prop) : nullptr;
    if (auto* c = dynamic_cast<TComponent*>(value)) return !c->ComponentStyle().Contains(csSubComponent);
    PTypeInfo type = PropType(Prop);
    return !value && type->Data.ClassType && type->Data.ClassType->InheritsFrom(TComponent::StaticClass());
}

// Calls Visit(path, object) for Root and every sub-object and collection item under it, as a
// writer finds them (references are not followed).
inline void ForEachPlace(TPersistent* Root, const std::function<void(const TPath&, TPersistent*)>& Visit,
                  const TPath& Path = {}) {
    if (Path.size() > 12) return;
    Visit(Path, Root);
    for (PPropInfo p : GetPropList(Root, TTypeKinds{tkClass})) {
        if (!IsPropPresent(Root, p) || IsReference(Root, p)) continue;
        TObject* value = GetObjectProp(Root, p);
        TPath sub = Path;
        sub.push_back({p->Name});
        if (auto* c = dynamic_cast<TCollection*>(value)) {
            Visit(sub, c);
            for (int i = 0; i < c->Count(); ++i) {
                TPath item = sub;
                item.push_back({String(), i});
                ForEachPlace(c->Items(i), Visit, item);
            }
        } else if (auto* s = dynamic_cast<TPersistent*>(value); s && !dynamic_cast<TPicture*>(s)) {
            ForEachPlace(s, Visit, sub);
        } else if (s) {
            Visit(sub, s);
        }
    }
}

