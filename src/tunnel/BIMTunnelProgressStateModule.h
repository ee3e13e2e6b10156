#pragma once
// Turns the sub-units' excavation records (the duration statistics) into one summary per sub-unit
// with the reach of every component type, prepares the loaded tunnel model (working copies of its
// "Tunnel" and "Rock" nodes, the component templates) and hands both to its present, which builds
// the tunnel. Runs when the configuration, the model and the records are all in; a second run
// replaces the first build.

#include "TunnelRecords.h"

#include "framework/OrderedMap.h"
#include "framework/QViewModuleBase.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>
#include <string>
#include <vector>

struct TunnelProgressStateModuleData;

class BIMTunnelProgressStateModule : public QViewModuleBase {
public:
    // The reach of one component type in one sub-unit.
    struct ComponentInfo {
        std::string TypeName;
        engine::Handle<engine::Node> ComponentParent;
        int ComponetType = 0;
        double StartPile = 0.0;
        double EndPile = 0.0;
        float Length = 0.0f;
    };

    struct SubTunnelProgressData {
        int TunnelID = 0;
        double Sub_Unit_Start_Pile = 0.0;
        double Sub_Unit_End_Pile = 0.0;
        std::string Sub_Unit_SartPile_Txt;
        std::string Sub_Unit_EndPile_Txt;
        float TotalLength = 0.0f;
        float CompleteLength = 0.0f;
        bool IsDigForwarid = true;
        OrderedMap<int, ComponentInfo> ComponentDataDic;
        // The lower scaled pile: the start digging forward, else the end.
        double LowerPile() const { return IsDigForwarid ? Sub_Unit_Start_Pile : Sub_Unit_End_Pile; }
    };

    using PartsDict = OrderedMap<std::string, engine::Handle<engine::Node>>;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void Initialize() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Dispose() override;

    // Fills the sub-unit's entries from its records; returns the dig direction. tunnelCopy is the
    // working copy whose children are the segment parents (may be none). With digMethod, each
    // duration record may change it (CompareDigMethodData). Shared with the tests.
    static bool CompareComponentData(const TunnelBuildSummaryResult& result, SubTunnelProgressData& spData,
        double scale, engine::Node* tunnelCopy, int* digMethod = nullptr);
    // A record dated after "0000-00-00" sets the dig method to its own.
    static void CompareDigMethodData(const DurationList& typeInfo, int& digMethod);
    static void AddComponentData(
        SubTunnelProgressData& spData, bool isForward, int type, double tempPile, engine::Node* tunnelCopy);
    // The first child of the root whose name begins with the type name.
    static engine::Node* GetNodeParent(engine::Node* rootModel, const std::string& typeName);
    // One summary per record, sorted by lower pile; digMethod as for CompareComponentData.
    static std::vector<SubTunnelProgressData> Summarise(const OrderedMap<int, TunnelBuildSummaryResult>& records,
        double scale, engine::Node* tunnelCopy, int* digMethod = nullptr);

    const std::vector<SubTunnelProgressData>& ProgressData() const { return m_ProgressDataDic; }

protected:
    // The BIM tunnel always reports dig method 2; a variant may read it from the dated records.
    virtual bool ReadsDigMethod() const { return false; }
    virtual std::shared_ptr<TunnelProgressStateModuleData> NewPresentData() const;

private:
    void ResetProgressData();
    // False (logged) when the model lacks a node the build needs.
    bool PerpareTunnelInitData(engine::Node* root, engine::Handle<engine::Node>& stjParent,
        engine::Handle<engine::Node>& xtjParent);
    void CollectTunnelSummaryData(const QueryTunnelSubUnitDurationProgressStatResponse& response);

    std::shared_ptr<BIMTunnelBaseConfig> m_Config;
    std::shared_ptr<PartsDict> m_DictParts;
    engine::Handle<engine::Node> m_TunnelModel;
    engine::Handle<engine::Node> m_TunnelRockModel;
    engine::Handle<engine::Node> m_Tunnel;
    engine::Handle<engine::Node> m_Rock;
    engine::Handle<engine::Node> m_TunnelRockSTJModel;
    engine::Handle<engine::Node> m_TunnelRockXTJModel;
    engine::Handle<engine::Node> m_Tunnel3DUIPivot;
    engine::Handle<engine::Node> m_TunnelGeoglyPredict;
    engine::Handle<engine::Node> m_AnimationPivot;
    engine::Handle<engine::Node> m_TunnelDirtMask;
    engine::Handle<engine::Node> m_ModelRoot;
    float m_TunnelScale = 1.0f;
    OrderedMap<int, TunnelBuildSummaryResult> m_TunnelProgressDic;
    std::vector<SubTunnelProgressData> m_ProgressDataDic;
};

// What the module hands its present.
struct TunnelProgressStateModuleData : QRecord {
    std::shared_ptr<BIMTunnelBaseConfig> Config;
    std::vector<BIMTunnelProgressStateModule::SubTunnelProgressData> ProgressDataDic;
    engine::Handle<engine::Node> STJparent;
    engine::Handle<engine::Node> XTJparent;
    engine::Handle<engine::Node> TunnelRockSTJModel;
    engine::Handle<engine::Node> TunnelRockXTJModel;
    std::shared_ptr<BIMTunnelProgressStateModule::PartsDict> DictParts;
    engine::Handle<engine::Node> TunnelModel;
    engine::Handle<engine::Node> AnimationPivot;
    engine::Handle<engine::Node> TunnelDirtMask;
    engine::Handle<engine::Node> Tunnel3DUIPiovt;
    engine::Handle<engine::Node> TunnelGeoglyPredict;
    int CurrentDigMethod = int(TunnelDigMethod::SXTJ);
};
