// A component's settings carried to another component of its class the way a chart file
// carries them: what its writer stores is what is taken, so that a setting the component
// works out for itself (automatic axis labels, say) stays behind and every stored one (plain
// values, fonts, constraints, gradients, collections, what DefineProperties stores) goes.
#pragma once

#include <functional>

class TComponent;
class TPersistent;

// Reads over To the published settings of From (same class) that differ from To's, in the
// stored form its writer gives them, without From's children or name. To keeps its
// handlers and its place in its parent's tab order (an unparented From has none). Written,
// when given, runs once From's settings are written and before they are read over To: From
// may let go of what it holds then, so that the two are not held at once.
void ReadSettingsOver(TComponent* To, TComponent* From, const std::function<void()>& Written = {});

// Moves each picture From holds (found through its published sub-objects, as its writer
// finds them) into the picture at the same place of To, which lets its own go; From's
// pictures are left empty. A picture From does not hold leaves To's as it is. Nothing is
// copied.
void MovePictures(TPersistent* To, TPersistent* From);
