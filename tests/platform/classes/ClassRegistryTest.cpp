/*
 * Exercises the global class registry through its free functions. Registering a class also
 * registers its ancestors, and lookups by name ignore case. GetClass answers null for an unknown
 * name, while FindClass throws EClassNotFound. Registering the same class twice keeps one entry,
 * but a different metaclass under a taken name is refused with EFilerError. Aliases and class
 * groups resolve to the registered class. Both tests share the one registry, so classes registered
 * in one are still present in the other.
 */
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Component.h"

#include <gtest/gtest.h>

namespace {
class TRegA : public TComponent {
    ORVO_CLASS(TRegA, TComponent)
public:
    using TComponent::TComponent;
};
class TRegB : public TRegA {
    ORVO_CLASS(TRegB, TRegA)
public:
    using TRegA::TRegA;
};
ORVO_IMPLEMENT_CLASS(TRegA, TComponent)
ORVO_IMPLEMENT_CLASS(TRegB, TRegA)

// Another class that calls itself TRegA.
struct TRegAImpostor {
    static TClass Meta() {
        // A separate metaclass object that reports the name "TRegA" and the same parent, so the
        // registry must tell it apart from TRegA's own metaclass by identity, not by name.
        static const TMetaClass meta{"TRegA", TComponent::StaticClass(), nullptr, nullptr, nullptr, nullptr, 0};
        return &meta;
    }
};
} // namespace

TEST(ClassRegistry, RegistersClassesWithTheirAncestorsAndFindsThemByName) {
    RegisterClass(TRegB::StaticClass());
    // The lower-case "tregb" still finds TRegB, so lookups ignore case.
    EXPECT_EQ(GetClass("tregb"), TRegB::StaticClass());
    EXPECT_EQ(FindClass("TRegA"), TRegA::StaticClass());
    EXPECT_EQ(GetClass("TComponent"), TComponent::StaticClass());
    EXPECT_EQ(GetClass("TObject"), nullptr);                       // registration stops at TPersistent
    RegisterClasses({TRegA::StaticClass(), TRegB::StaticClass()}); // again: harmless
    const auto all = RegisteredClasses();
    // Registering TRegA and TRegB again added no second entry for TRegB.
    EXPECT_EQ(std::count(all.begin(), all.end(), TRegB::StaticClass()), 1);

    UnRegisterClass(TRegB::StaticClass());
    EXPECT_EQ(GetClass("TRegB"), nullptr);
    try {
        FindClass("TRegB");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message, "Class TRegB not found");
    }
}

TEST(ClassRegistry, AnotherClassUnderATakenNameIsRefused) {
    RegisterClass(TRegA::StaticClass());
    try {
        RegisterClass(TRegAImpostor::Meta());
        FAIL();
    } catch (const EFilerError& e) {
        EXPECT_EQ(e.Message, "A class named TRegA already exists");
    }
    // The refused registration leaves the name bound to the first class.
    EXPECT_EQ(GetClass("TRegA"), TRegA::StaticClass());
    RegisterClassAlias(TRegA::StaticClass(), "TOldRegA");
    // The alias is looked up ignoring case, like class names.
    EXPECT_EQ(GetClass("TOLDREGA"), TRegA::StaticClass());
    // One group for all classes.
    StartClassGroup(TRegA::StaticClass());
    // Puts TRegB in TRegA's group, so activating that group below keeps TRegA as the class found
    // under its name.
    GroupDescendentsWith(TRegB::StaticClass(), TRegA::StaticClass());
    EXPECT_EQ(ActivateClassGroup(TRegA::StaticClass()), TRegA::StaticClass());
    EXPECT_EQ(GetClass("TRegA"), TRegA::StaticClass());
}
