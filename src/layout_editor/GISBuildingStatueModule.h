#pragma once
// The construction-state module of the simulation view: gathers the proposed structures' step
// lists, the step definitions per building type and the bar and animation tables of the site
// configuration, and hands them to GISBuildingStatuePresent.

#include "GISBuildingStatueBaseModule.h"

#include "app/PostUrlResponses.h"

#include <vector>

class GISBuildingStatueModule : public GISBuildingStatueBaseModule {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override;
    void Dispose() override;
    void InitBuildData(InternalConditionMap& conditions) override;
    void RefreshBuildData(InternalConditionMap& conditions) override;

    // Step type -> step per building; a repeated type keeps its first entry, and the kept steps
    // are numbered 1..n in list order.
    static std::shared_ptr<BuildStepTable> ParseBuildStep(
        const std::shared_ptr<QueryProjectLibraryProposedStructuresResponse>& data);
    static std::shared_ptr<BuildTypeDefineTable> ParseBuildTypeDefine(
        const std::shared_ptr<std::vector<QuerySimBuildingStepResult>>& data);
    static void ParseBuildUIConfig(const std::shared_ptr<GisBuildInfo>& config, BuildOriginalData& out);
};
