// Registers test classes for one test only, so that tests walking every registered class
// never meet them.
#pragma once

#include "platform/classes/ClassRegistry.h"

#include <initializer_list>
#include <vector>

struct TRegisteredForTest {
    std::vector<TClass> Classes;
    explicit TRegisteredForTest(std::initializer_list<TClass> List) : Classes(List) {
        for (TClass c : Classes)
            RegisterClass(c);
    }
    ~TRegisteredForTest() {
        for (TClass c : Classes)
            UnRegisterClass(c);
    }
};
