#include "platform/graphics/TextRunCache.h"

#include "platform/graphics/FontFamilies.h"

#include <QCoreApplication>
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <atomic>
#include <cstddef>
#include <limits>
#include <list>
#include <unordered_map>

namespace {

// Strings a thread keeps; a chart frame draws a few hundred, a long-lived tool a few thousand.
constexpr std::size_t Capacity = 4096;
// Longer strings are paragraphs rather than labels: drawn by drawText.
constexpr qsizetype LongestCached = 256;
// Glyphs from this size on are drawn by drawText (see Layout).
constexpr qreal LargestCachedPixels = 60;

struct Key {
    QFont font;
    int dpi;
    QString text;
    bool operator==(const Key& o) const { return dpi == o.dpi && text == o.text && font == o.font; }
};

struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
        return qHash(k.text, qHash(k.font, std::size_t(k.dpi)));
    }
};

struct Entry {
    Key key;
    // The glyphs with their positions relative to the baseline's left end, in the order
    // drawText draws them; none when the string is drawn by drawText.
    QList<QGlyphRun> runs;
    bool drawn = true;
    // A string is laid out for keeping when it is met a second time: one drawn once (a label
    // whose value changes every frame) costs what drawText costs.
    bool laidOut = true;
};

class Cache {
public:
    // The entry of the string: drawn by drawText the first time, laid out the second.
    const Entry& Find(const QFont& font, int dpi, const QString& text, QPaintDevice* device) {
        // A font added or removed may change what a name draws with: the glyphs laid out
        // before go.
        if (const unsigned changes = FontSetChanges(); changes != fontSet_) {
            Clear();
            fontSet_ = changes;
        }
        Key key{font, dpi, text};
        if (const auto it = index_.find(key); it != index_.end()) {
            order_.splice(order_.begin(), order_, it->second);
            Entry& entry = *it->second;
            if (!entry.laidOut) entry = Layout(std::move(entry.key), device);
            return entry;
        }
        if (order_.size() >= Capacity) {
            index_.erase(order_.back().key);
            order_.pop_back();
        }
        order_.push_front(Entry{key, {}, false, false});
        index_.emplace(std::move(key), order_.begin());
        return order_.front();
    }
    void Clear() {
        index_.clear();
        order_.clear();
    }
    bool enabled = true;
    Cache* next = nullptr; // in the list of caches left at the process's end

private:
    static Entry Layout(Key key, QPaintDevice* device) {
        QTextLayout layout(key.text, key.font, device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(std::numeric_limits<int>::max() / 4);
        layout.endLayout();
        const qreal ascent = line.ascent();
        // The line's runs are in text order, one for each stretch of glyphs from one face, as
        // drawText draws them: where glyphs of two faces overlap, the later one is drawn over
        // the earlier. (The layout's own list joins the runs of a face, in an order of Qt's
        // hashing.)
        Entry entry{std::move(key), line.glyphRuns()};
        for (QGlyphRun& run : entry.runs) {
            // The painter draws glyphs from its glyph cache below this size and fills their
            // outlines above it, a little differently for shaped and for positioned glyphs.
            if (run.rawFont().pixelSize() >= LargestCachedPixels) {
                entry.runs.clear();
                entry.drawn = false;
                break;
            }
            QList<QPointF> at = run.positions();
            for (QPointF& point : at)
                point.ry() -= ascent;
            run.setPositions(at);
        }
        return entry;
    }

    unsigned fontSet_ = FontSetChanges();
    std::list<Entry> order_; // most recently drawn first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

// Caches of threads that ended after the application object: their glyphs hold font engines
// that may no longer be freed safely, so they stay for the process's end.
std::atomic<Cache*> leftCaches{nullptr};

struct ThreadCache {
    Cache* cache = nullptr;
    ~ThreadCache() {
        if (!cache) return;
        if (QCoreApplication::instance()) {
            delete cache;
            return;
        }
        cache->next = leftCaches.load();
        while (!leftCaches.compare_exchange_weak(cache->next, cache)) {
        }
    }
    Cache& Get() {
        if (!cache) cache = new Cache;
        return *cache;
    }
};

thread_local ThreadCache threadCache;

// The characters checked here have no right-to-left direction: under the painter's automatic
// direction they lay out left to right, as the cached layout does.
bool Cacheable(QPainter* p, const QString& s) {
    if (s.size() > LongestCached) return false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0xad || u > 0xff) return false;
    }
    // Other engines (pictures, metafiles, printers) record text as text.
    if (!p->paintEngine() || p->paintEngine()->type() != QPaintEngine::Raster) return false;
    const QFont& f = p->font();
    return p->combinedTransform().type() <= QTransform::TxTranslate &&
           p->layoutDirection() != Qt::RightToLeft && !f.underline() && !f.overline() && !f.strikeOut() &&
           p->pen().style() != Qt::NoPen && p->device();
}

} // namespace

void DrawTextCached(QPainter* p, const QPointF& at, const QString& s) {
    if (s.isEmpty()) return;
    Cache& cache = threadCache.Get();
    if (!cache.enabled || !Cacheable(p, s)) {
        p->drawText(at, s);
        return;
    }
    const Entry& entry = cache.Find(p->font(), p->device()->logicalDpiY(), s, p->device());
    if (!entry.drawn) {
        p->drawText(at, s);
        return;
    }
    for (const QGlyphRun& run : entry.runs)
        p->drawGlyphRun(at, run);
}

void SetTextRunCacheEnabled(bool enabled) {
    Cache& cache = threadCache.Get();
    cache.enabled = enabled;
    cache.Clear();
}
