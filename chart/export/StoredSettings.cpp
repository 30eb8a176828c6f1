#include "chart/export/StoredSettings.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/Writer.h"
#include "platform/controls/WinControl.h"
#include "platform/graphics/Graphic.h"

#include <utility>
#include <vector>

namespace {

// Reads settings that were read once already. One that does not go over (a reference to a
// component To does not own) is left as To has it.
class TSettingsReader : public TReader {
    ORVO_CLASS(TSettingsReader, TReader)
public:
    using TReader::TReader;

protected:
    bool Error(const String&) override { return true; }
};

ORVO_IMPLEMENT_CLASS(TSettingsReader, TReader)

// How deep sub-objects are looked into: deeper than any setting a chart stores.
constexpr int MaxSubObjectDepth = 64;

void MovePicturesAt(TPersistent* To, TPersistent* From, int Depth) {
    if (Depth > MaxSubObjectDepth) return;
    for (PPropInfo p : GetPropList(From, TTypeKinds{tkClass})) {
        if (!IsPropPresent(From, p)) continue;
        TObject* from = GetObjectProp(From, p);
        // Components are referred to, collections hold items: neither is a sub-object.
        if (!from || dynamic_cast<TComponent*>(from) || dynamic_cast<TCollection*>(from)) continue;
        if (auto* picture = dynamic_cast<TPicture*>(from)) {
            if (!picture->Graphic()) continue;
            if (auto* to = dynamic_cast<TPicture*>(GetObjectProp(To, p))) to->TakeFrom(picture);
            continue;
        }
        auto* sub = dynamic_cast<TPersistent*>(from);
        auto* to = sub ? dynamic_cast<TPersistent*>(GetObjectProp(To, p)) : nullptr;
        if (to && to != sub) MovePicturesAt(to, sub, Depth + 1);
    }
}

} // namespace

void MovePictures(TPersistent* To, TPersistent* From) {
    if (To && From && To != From) MovePicturesAt(To, From, 0);
}

void ReadSettingsOver(TComponent* To, TComponent* From, const std::function<void()>& Written) {
    if (!To || !From || To == From) return;
    // What To keeps: From's writer writes a handler From lacks as none, and an unparented
    // From has no tab order to give.
    std::vector<std::pair<PPropInfo, TMethod>> handlers;
    for (PPropInfo p : GetPropList(To, TTypeKinds{tkMethod}))
        handlers.emplace_back(p, GetMethodProp(To, p));
    auto* control = dynamic_cast<TWinControl*>(To);
    const int tabOrder = control ? control->TabOrder() : -1;

    // From's record as a chart file stores it, with To as the ancestor: only what differs.
    TMemoryStream stored;
    {
        TWriter writer(&stored, 4096);
        // References are named as To's components: To is where they are read.
        writer.SetRoot(To);
        writer.SetAncestor(To);
        writer.SetIgnoreChildren(true);
        writer.WriteData(From);
        writer.FlushBuffer();
    }
    stored.SetPosition(0);
    if (Written) Written();
    struct TKeep {
        TComponent* To;
        TWinControl* Control;
        int TabOrder;
        std::vector<std::pair<PPropInfo, TMethod>>& Handlers;
        ~TKeep() {
            for (const auto& [prop, handler] : Handlers)
                SetMethodProp(To, prop, handler);
            if (Control && Control->TabOrder() != TabOrder) Control->SetTabOrder(TabOrder);
        }
    } keep{To, control, tabOrder, handlers};
    TSettingsReader reader(&stored, 4096);
    reader.SetRoot(To);
    TFilerFlags flags;
    int childPos = 0;
    reader.ReadPrefix(flags, childPos);
    reader.ReadStr(); // class
    reader.ReadStr(); // name: To keeps its own
    reader.ReadData(To);
}
