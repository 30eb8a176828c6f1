// A component's settings carried to another component of its class the way a chart file
// carries them: what its writer stores is what is taken, so that a setting the component
// works out for itself (automatic axis labels, say) stays behind and every stored one (plain
// values, fonts, constraints, gradients, collections, what DefineProperties stores) goes.
#pragma once

#include <functional>
#include <unordered_map>

class TCollection;
class TComponent;
class TPersistent;

// Reads over To the published settings of From (same class) that differ from To's, in the
// stored form its writer gives them, without From's children or name, as a reader reads a
// component: To is loading and reading while they are set, then Loaded runs, so that the
// order of the setters cannot matter. Only what a file can carry goes: To keeps its handlers
// at every depth, its references to components it does not own, and its place in its
// parent's tab order (an unparented From has none); a reference of From goes over only to a
// component To owns, and none of From leaves To's as it is. A setting that does not go over,
// not even once all the others are read, raises its reading error. Written, when given, runs
// once From's settings are written and before they are read over To: From may let go of
// what it holds then, so that the two are not held at once.
void ReadSettingsOver(TComponent* To, TComponent* From, const std::function<void()>& Written = {});

// Moves each picture From holds (found through its published sub-objects, as its writer
// finds them) into the picture at the same place of To, which lets its own go; From's
// pictures are left empty. A picture From does not hold leaves To's as it is. Nothing is
// copied.
void MovePictures(TPersistent* To, TPersistent* From);

// The collections Root holds at the places where its writer finds sub-objects (not inside
// collections), each with the first item ID it had not given yet when marked.
using TCollectionMarks = std::unordered_map<TCollection*, int>;
TCollectionMarks MarkCollections(TPersistent* Root);

// Clears each collection of To whose counterpart in From (at the same place, marked in Marks)
// was given items since, as reading a stream that holds a collection does: the items To had
// there go, and with them what To had set on them that no stream carries (their handlers).
void ClearCollectionsReadSince(TPersistent* To, TPersistent* From, const TCollectionMarks& Marks);
