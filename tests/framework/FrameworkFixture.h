/*
 * Keeps what a manager hears and how often its hooks run in plain public fields that tests compare
 * directly. The id is a template argument, so managers with different ids are different classes
 * and can be found by type.
 */
#pragma once
// A fresh world with the root object, and small managers and views for the behaviour tests.

#include "framework/Keystone.h"
#include "framework/QMgrBehaviour.h"
#include "framework/QViewBehaviour.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

template <int Id>
class TestManager : public QMgrBehaviour {
public:
    int ManagerId() const override { return Id; }
    std::vector<int> heard;
    int allOtherManagers = 0;
    int allConditions = 0;
    void Hear(int id, QMsg*) { heard.push_back(id); }
    void OnInitAllOtherManagers() override { ++allOtherManagers; }
    void OnAllInternalConditionsFinished(InternalConditionMap&) override { ++allConditions; }
};

template <int ManagerIdValue>
class TestView : public QViewBehaviour {
public:
    int ManagerId() const override { return ManagerIdValue; }
};

struct FrameworkFixture : ::testing::Test {
    // Must exist before SetUp asks for the root, whose nodes live in it. It is destroyed after the
    // log, so messages from its teardown are not captured.
    engine::World world;
    engine::LogCapture log;
    Keystone* root = nullptr;
    void SetUp() override
    {
        RegisterFrameworkClasses();
        root = Keystone::Instance();
        ASSERT_NE(root, nullptr);
    }
    bool HasError(const std::string& text) const { return log.Has(engine::LogType::Error, text); }
};
