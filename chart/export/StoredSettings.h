// A component's settings carried to another component of its class the way a chart file
// carries them: what its writer stores is what is taken, so that a setting the component
// works out for itself (automatic axis labels, say) stays behind and every stored one (plain
// values, fonts, constraints, gradients, collections, what DefineProperties stores) goes.
#pragma once

#include "platform/classes/TypInfo.h"

#include <functional>
#include <unordered_map>
#include <vector>

class TCollection;
class TComponent;
class TPersistent;

// One step from an object towards a picture its settings hold: the object a published
// property holds, and with Item at 0 or more the item Item of the collection it holds.
struct TPictureStep {
    PPropInfo Prop;
    int Item;
};

// Reads over To the published settings of From (same class) that differ from To's, in the
// stored form its writer gives them, without From's children or name, as a reader reads a
// component: To is loading and reading while they are set, then Loaded runs, so that the
// order of the setters cannot matter. Only what a file can carry goes: To keeps its handlers
// at every depth, its references to components it does not own, and its place in its
// parent's tab order (an unparented From has none); a reference of From goes over only to a
// component To owns, and none of From leaves To's as it is. A setting that does not go over,
// not even once all the others are read, raises its reading error.
// No picture is written or read: the pictures both hold wherever their writers find
// settings (see TTakenPictures) are taken out while the settings are written, so that a
// picture is neither encoded nor decoded again and a collection is compared without them;
// what is stored only while a picture is in place is stored as it is with it in place.
// To's go back before the read (those of a collection the read replaces go with its items);
// From's go into To at the same places however the read ends, each replacing To's own (one
// whose place To no longer has is freed); a picture From does not hold leaves To's as it is.
// A caller that keeps From's pictures takes them out first. With Only given, From's own
// properties go only where it says (their sub-objects and items whole).
void ReadSettingsOver(TComponent* To, TComponent* From, const std::function<bool(PPropInfo)>& Only = {});

// The pictures a component holds at the places where its writer finds settings (published
// sub-objects and the items of collections, at any depth), taken out of it with their places:
// moved, not copied. Each leaves a stand-in in its place: a graphic without pixels or data
// that tells the picture's size and transparency, so that whatever is stored, or set, only
// while a picture is in place (a chart's back image and its mode, position and filters) is
// written and read as with the picture there; a picture that holds no graphic gets an empty
// one, so that its settings are written even so. A writer of settings leaves a stand-in's
// data out (see ReadSettingsOver), and a picture holding one is not taken again. The
// stand-ins stay in Root until the pictures are put somewhere. What is not put anywhere is
// freed with the set. With Only given, Root's own properties are looked into only where it
// says.
class TTakenPictures {
public:
    TTakenPictures();
    explicit TTakenPictures(TPersistent* Root, const std::function<bool(PPropInfo)>& Only = {});
    TTakenPictures(TTakenPictures&&) noexcept;
    TTakenPictures& operator=(TTakenPictures&&) noexcept;
    ~TTakenPictures();
    // Puts each picture into the picture at its place of Root (made there when Root makes
    // it only when asked), replacing what it held; one whose place Root does not have is
    // freed; a place that held no graphic leaves Root's as it is. The stand-ins go from where
    // the pictures were taken. The set is empty afterwards.
    void PutInto(TPersistent* Root);
    // Gives Root a stand-in at the place of each picture of the set where Root holds none, so
    // that Root stands for the component the pictures were taken from with its pictures in
    // place; they are Root's, freed with it or when a picture replaces them.
    void PutStandInsInto(TPersistent* Root) const;

private:
    struct TTaken;
    void Take(TPersistent* Object, int Depth, const std::function<bool(PPropInfo)>& Only = {});
    // Where the pictures were taken from.
    TPersistent* FRoot = nullptr;
    std::vector<TPictureStep> FPath;
    std::vector<TTaken> FTaken;
    std::unordered_map<TClass, TPropList> FProps;
};

// Puts a set of taken pictures back into Root however the scope ends.
class TPicturesBack {
public:
    TPicturesBack(TTakenPictures& Pictures, TPersistent* Root) : FPictures(Pictures), FRoot(Root) {}
    ~TPicturesBack() { FPictures.PutInto(FRoot); }
    TPicturesBack(const TPicturesBack&) = delete;
    TPicturesBack& operator=(const TPicturesBack&) = delete;

private:
    TTakenPictures& FPictures;
    TPersistent* FRoot;
};

// The collections Root holds at the places where its writer finds sub-objects (not inside
// collections), each with the first item ID it had not given yet when marked.
using TCollectionMarks = std::unordered_map<TCollection*, int>;
TCollectionMarks MarkCollections(TPersistent* Root);

// Clears each collection of To whose counterpart in From (at the same place, marked in Marks)
// was given items since, as reading a stream that holds a collection does: the items To had
// there go, and with them what To had set on them that no stream carries (their handlers).
void ClearCollectionsReadSince(TPersistent* To, TPersistent* From, const TCollectionMarks& Marks);

// Whether Collection (marked in Marks) was given items since.
bool ReadSince(TCollection* Collection, const TCollectionMarks& Marks);
