// Handles of destroyed drawing objects: once an object is deleted its handle names nothing,
// even when the next object made takes the destroyed one's memory or its slot of the object
// table. Selecting, deleting or reading such a handle fails as it does on the original
// platform and leaves the live object alone, on one thread and with objects made and
// destroyed on several at once.
#include "GraphicsTestSupport.h"

#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObject.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Where an object sits: its memory, and its slot of the object table.
const void* AddressOf(HGDIOBJ Handle) {
    return Handle.Object();
}
std::uint32_t SlotOf(HGDIOBJ Handle) {
    return std::uint32_t(Handle.Value());
}

// One kind of object: how to make one told apart by Variant, and how to read Variant back
// through the calls a program uses (-1: the handle names no live object).
struct TObjectKind {
    const char* Name;
    HGDIOBJ (*Make)(int Variant);
    long (*Read)(HGDIOBJ Handle);
    UINT Current; // GetCurrentObject's type; 0 for a region, which selects as the clip
};

template <class T> T ReadRecord(HGDIOBJ Handle, bool& Read) {
    T record;
    Read = GetObject(Handle, int(sizeof record), &record) == int(sizeof record);
    return record;
}

const TObjectKind ObjectKinds[] = {
    {"pen", [](int V) -> HGDIOBJ { return CreatePen(PS_SOLID, 1, RGB(V, 0, 0)); },
     [](HGDIOBJ H) -> long {
         bool read = false;
         const LOGPEN pen = ReadRecord<LOGPEN>(H, read);
         return read ? long(pen.lopnColor) : -1;
     },
     OBJ_PEN},
    {"brush", [](int V) -> HGDIOBJ { return CreateSolidBrush(RGB(0, V, 0)); },
     [](HGDIOBJ H) -> long {
         bool read = false;
         const LOGBRUSH brush = ReadRecord<LOGBRUSH>(H, read);
         return read ? long(GetGValue(brush.lbColor)) : -1;
     },
     OBJ_BRUSH},
    {"font",
     [](int V) -> HGDIOBJ {
         LOGFONTW lf;
         lf.lfHeight = -(10 + V);
         return CreateFontIndirectW(&lf);
     },
     [](HGDIOBJ H) -> long {
         bool read = false;
         const LOGFONTW font = ReadRecord<LOGFONTW>(H, read);
         return read ? long(-font.lfHeight - 10) : -1;
     },
     OBJ_FONT},
    {"region", [](int V) -> HGDIOBJ { return CreateRectRgn(0, 0, 10 + V, 10); },
     [](HGDIOBJ H) -> long {
         TRect box;
         return GetRgnBox(static_cast<HRGN>(H), &box) == ERROR ? -1 : long(box.Right - 10);
     },
     0},
    {"bitmap", [](int V) -> HGDIOBJ { return CreateCompatibleBitmap(nullptr, 10 + V, 5); },
     [](HGDIOBJ H) -> long {
         bool read = false;
         const BITMAP bitmap = ReadRecord<BITMAP>(H, read);
         return read ? long(bitmap.bmWidth - 10) : -1;
     },
     OBJ_BITMAP},
};

// A call with a stale handle: it fails, and what the DC holds stays as it was.
struct TStaleCall {
    const char* Name;
    void (*Check)(const TObjectKind& Kind, HGDIOBJ Stale);
};

const TStaleCall StaleCalls[] = {
    {"SelectObject",
     [](const TObjectKind& Kind, HGDIOBJ Stale) {
         HDC dc = CreateCompatibleDC(nullptr);
         const HGDIOBJ held = Kind.Current ? GetCurrentObject(dc, Kind.Current) : nullptr;
         EXPECT_EQ(SelectObject(dc, Stale), HGDIOBJ());
         if (Kind.Current) {
             EXPECT_EQ(GetCurrentObject(dc, Kind.Current), held);
         } else {
             const HRGN clip = CreateRectRgn(0, 0, 0, 0);
             EXPECT_EQ(GetClipRgn(dc, clip), 0); // still no clip region
             DeleteObject(clip);
         }
         EXPECT_TRUE(DeleteDC(dc));
     }},
    {"DeleteObject", [](const TObjectKind&, HGDIOBJ Stale) { EXPECT_FALSE(DeleteObject(Stale)); }},
    {"GetObject",
     [](const TObjectKind&, HGDIOBJ Stale) {
         std::array<unsigned char, sizeof(EXTLOGPEN) + sizeof(LOGFONTW)> buffer;
         buffer.fill(0xA5);
         EXPECT_EQ(GetObject(Stale, int(buffer.size()), buffer.data()), 0);
         std::array<unsigned char, buffer.size()> untouched;
         untouched.fill(0xA5);
         EXPECT_EQ(std::memcmp(buffer.data(), untouched.data(), buffer.size()), 0);
     }},
};

} // namespace

// An object deleted and the next one of its kind made where it was (its memory or its slot):
// each call with the old handle fails and the new object keeps what it was made with, and
// is deleted by its own handle.
TEST(GdiHandles, AStaleHandleFailsAndLeavesTheObjectMadeInItsPlaceAlone) {
    for (const TObjectKind& kind : ObjectKinds) {
        for (const TStaleCall& call : StaleCalls) {
            SCOPED_TRACE(std::string(kind.Name) + ", " + call.Name);
            const HGDIOBJ stale = kind.Make(1);
            ASSERT_EQ(kind.Read(stale), 1);
            const void* address = AddressOf(stale);
            ASSERT_TRUE(DeleteObject(stale));
            const HGDIOBJ fresh = kind.Make(2);
            ASSERT_EQ(kind.Read(fresh), 2);
            EXPECT_TRUE(AddressOf(fresh) == address || SlotOf(fresh) == SlotOf(stale))
                << "the new object took neither the memory nor the slot of the old one";
            EXPECT_NE(fresh, stale);
            EXPECT_EQ(kind.Read(stale), -1);
            call.Check(kind, stale);
            EXPECT_EQ(kind.Read(fresh), 2);
            EXPECT_TRUE(DeleteObject(fresh));
            EXPECT_EQ(kind.Read(fresh), -1);
        }
    }
}

// Worker threads make, select, read and delete pens of their own colours at once, so that
// each one's freed slots go to the others' new objects: every live pen reads back its own
// colour, every stale handle fails (select, read and delete), and every delete of a live
// pen succeeds.
TEST(GdiHandles, ObjectsMadeAndDestroyedOnSeveralThreadsKeepTheirOwnHandles) {
    constexpr int Threads = 4, Rounds = 4000, Kept = 6;
    std::atomic<int> wrong{0};
    auto work = [&wrong](int Thread) {
        HDC dc = CreateCompatibleDC(nullptr);
        const HBITMAP target = CreateCompatibleBitmap(nullptr, 4, 4);
        SelectObject(dc, target);
        std::deque<std::pair<HPEN, COLORREF>> live;
        std::vector<HPEN> stale;
        auto colorOf = [](HPEN Pen) {
            LOGPEN lp;
            return GetObject(Pen, int(sizeof lp), &lp) == int(sizeof lp) ? lp.lopnColor : CLR_INVALID;
        };
        for (int i = 0; i < Rounds; ++i) {
            const COLORREF color = RGB(Thread, i & 0xFF, (i >> 8) & 0xFF);
            const HPEN pen = CreatePen(PS_SOLID, 1, color);
            live.emplace_back(pen, color);
            const HGDIOBJ held = SelectObject(dc, pen);
            if (!held || SelectObject(dc, held) != HGDIOBJ(pen)) ++wrong;
            MoveToEx(dc, 0, 0, nullptr);
            LineTo(dc, 3, 3);
            if (live.size() > std::size_t(Kept)) {
                const auto [oldest, itsColor] = live.front();
                live.pop_front();
                if (colorOf(oldest) != itsColor || !DeleteObject(oldest)) ++wrong;
                stale.push_back(oldest);
            }
            if (!stale.empty()) {
                const HPEN gone = stale[std::size_t(i) % stale.size()];
                if (colorOf(gone) != CLR_INVALID || SelectObject(dc, gone) || DeleteObject(gone)) ++wrong;
            }
        }
        for (const auto& [pen, color] : live)
            if (colorOf(pen) != color || !DeleteObject(pen)) ++wrong;
        DeleteDC(dc);
        if (!DeleteObject(target)) ++wrong;
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back(work, t);
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(wrong.load(), 0);
}
