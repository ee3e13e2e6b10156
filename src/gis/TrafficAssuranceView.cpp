/*
 * Runs the plans view from opening to closing by events. Opening stores the configuration and asks
 * for the scene; the scene's arrival collects the line and marker templates and opens the panel,
 * whose callback shows the first plan. ShowPlan streams a plan's blocks and finds the model root,
 * which DrawPath needs before it can copy templates along a chosen path. Update scrolls the
 * material shared by the "Now" lines. m_PlanGeneration ties the asynchronous streaming result to
 * the plan that asked for it, and closing advances it too.
 */
#include "TrafficAssuranceView.h"

#include "UI_TrafficAssurance.h"

#include "app/GlobalUtility.h"
#include "app/SceneType.h"
#include "app/UI_Loading.h"
#include "app/UI_LoadingData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"
#include "framework/UIMgr.h"
#include "framework/XCommonUtility.h"

#include "services/camera/CameraControllerData.h"
#include "services/streaming/DynamicSceneManager.h"

#include "engine/ClassRegistry.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <cmath>

using Trellis::Runtime::DynamicSceneManager;

void TrafficAssuranceView::InitRegisterEvents()
{
    RegisterEvent<&TrafficAssuranceView::OnOpenView>(QEventID::OpenTrafficAssuranceView);
    RegisterEvent<&TrafficAssuranceView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&TrafficAssuranceView::OnRefreshView>(QEventID::RefreshTrafficAssuranceView);
    RegisterEvent<&TrafficAssuranceView::OnChangePath>(QEventID::ChangeTrafficAssurancePath);
    RegisterEvent<&TrafficAssuranceView::OnCloseView>(QEventID::CloseTrafficAssuranceView);
}

void TrafficAssuranceView::OpenLoading(const std::string& content)
{
    auto loading = std::make_shared<UI_LoadingData>();
    loading->content = content;
    loading->OnCancel = [] { UIMgr::HidePanel(UI_Loading::NAME); };
    UIMgr::OpenPanel(UI_Loading::NAME, loading, UILevel::Toast);
}

void TrafficAssuranceView::OnOpenView(int, QMsg* msg)
{
    // The configuration is kept before the scene change is requested, because OnChangeSceneSuccess
    // does nothing without it. The event carries a copy of the first plan, so its receiver does
    // not share the stored one.
    auto config = msg ? msg->Body.Share<TrafficAssuranceConfig>() : nullptr;
    if (ClassExtention::IsNull<TrafficAssuranceConfig>(config))
        return;
    m_Config = config;
    if (config->arrayData.empty())
        return;
    OpenLoading("保通预案");
    SendEvent(QEventID::ChangeSceneToTrafficAssurance,
        QBody(std::make_shared<TrafficAssuranceData>(config->arrayData.front())));
}

void TrafficAssuranceView::OnChangeSceneSuccess(int, QMsg* msg)
{
    // The scene may be named by a SceneType or by its plain integer value; both forms are
    // accepted, and other scenes are ignored.
    const SceneType* type = msg ? msg->Body.As<SceneType>() : nullptr;
    const int* number = msg ? msg->Body.As<int>() : nullptr;
    if (!((type && *type == SceneType::TrafficAssurance) || (number && *number == int(SceneType::TrafficAssurance))))
        return;
    if (!m_Config)
        return;
    engine::World& world = GetWorld();
    // The streaming node is created once and reused on later scene changes until OnCloseView
    // destroys it.
    if (!m_DynamicSceneManager)
        m_DynamicSceneManager = world.CreateNode("DynamicSceneManager")->AddComponent<DynamicSceneManager>();

    struct Template {
        const char* name;
        engine::Handle<engine::LineRenderer>* line;
        std::shared_ptr<engine::Material>* material;
    } templates[] = {
        { "LineRenderer_Original", &m_LineRendererOriginal, &m_MaterialOriginal },
        { "LineRenderer_Now", &m_LineRendererNow, &m_MaterialNow },
        { "LineRenderer_Block", &m_LineRendererBlock, &m_MaterialBlock },
    };
    // Each template's renderer and shared material are remembered, then its node is hidden so that
    // only copies show. A missing template ends the set-up here, before the panel is opened and
    // before m_bInit lets Update run.
    for (const Template& t : templates) {
        engine::Node* node = world.Find(t.name);
        engine::LineRenderer* line = node ? node->GetComponent<engine::LineRenderer>() : nullptr;
        if (ClassExtention::IsNull<engine::LineRenderer>(line)) {
            engine::LogError(std::string(t.name) + " is not found!", GetName());
            return;
        }
        *t.line = line;
        *t.material = line->SharedMaterial();
        node->SetActive(false);
    }
    engine::Node* marker = world.Find("UI_PathBlock3D");
    if (ClassExtention::IsNull<engine::Node>(marker)) {
        engine::LogError("UI_PathBlock3D is not found!", GetName());
        return;
    }
    m_UIPathBlockObj = marker;
    marker->SetActive(false);

    engine::Handle<TrafficAssuranceView> self(this);
    // The callback reads everything through the handle and checks m_Config again, since the view
    // may have been closed or destroyed before the panel is ready.
    UIMgr::OpenPanel(UI_TrafficAssurance::NAME, m_Config, UILevel::Common, [self](IPanel* panel) {
        TrafficAssuranceView* view = self.Get();
        if (!view)
            return;
        view->m_Panel = dynamic_cast<UI_TrafficAssurance*>(panel);
        if (view->m_Config && !view->m_Config->arrayData.empty())
            view->ShowPlan(&view->m_Config->arrayData.front());
    });
    m_bInit = true;
}

void TrafficAssuranceView::OnRefreshView(int, QMsg* msg)
{
    const TrafficAssuranceData* plan = msg ? msg->Body.As<TrafficAssuranceData>() : nullptr;
    ShowPlan(plan);
    m_bInit = true;
}

void TrafficAssuranceView::ShowPlan(const TrafficAssuranceData* planIn)
{
    if (!m_Config || m_Config->arrayData.empty())
        return;
    // The old plan is taken down first: streaming reset, drawn lines removed, model root dropped
    // and the generation advanced. This happens even when planIn is null, so a refresh without a
    // plan leaves the view empty.
    DynamicSceneManager* streaming = m_DynamicSceneManager.Get();
    if (streaming)
        streaming->Reset(false);
    ClearPath();
    m_ModelRoot.Reset();
    ++m_PlanGeneration;
    if (ClassExtention::IsNull<TrafficAssuranceData>(planIn) || !streaming)
        return;
    // The body may be recycled after the dispatch.
    auto plan = std::make_shared<TrafficAssuranceData>(*planIn);
    OpenLoading(plan->name);
    SendEvent(QEventIDCamera::SetCameraConfig, QBody(std::make_shared<CameraConfig>(plan->cameraConfig)));
    // Range and offset are set ahead of Initialize so that the load starts with this plan's
    // values.
    streaming->SetEachBlockRange(plan->EachBlockRange);
    streaming->SetInsideOffset(plan->InsideOffset);
    engine::Handle<TrafficAssuranceView> self(this);
    const int generation = m_PlanGeneration;
    streaming->Initialize(
        plan->arraySceneConfig,
        [self, plan, generation](const DynamicSceneManager::Placeholders& placeholders) {
            TrafficAssuranceView* view = self.Get();
            DynamicSceneManager* manager = view ? view->m_DynamicSceneManager.Get() : nullptr;
            // With plan A loading as generation 3, choosing plan B makes it 4; A's callback still
            // holds 3 and returns, so it cannot replace B's model root.
            if (!manager || view->m_PlanGeneration != generation)
                return;
            // The streamed model's root: three levels above a placeholder (root, model root,
            // group), which is the first configuration's root node.
            engine::Node* root = nullptr;
            // The first live placeholder decides. If it has fewer than three ancestors, up ends as
            // null and the lookup below takes over.
            for (const auto& handle : placeholders)
                if (auto* placeholder = handle.Get()) {
                    engine::Node* up = placeholder->GetNode();
                    for (int i = 0; i < 3 && up; ++i)
                        up = up->GetParent();
                    root = up;
                    break;
                }
            // Covers a load that gave no usable placeholder: the first scene configuration's root
            // is asked for, but only once the manager confirms it has that configuration.
            if (!root && !plan->arraySceneConfig.empty() && manager->HasSceneConfig(plan->arraySceneConfig.front()))
                root = manager->GetRootObject(plan->arraySceneConfig.front());
            view->m_ModelRoot = root;
            view->SendEvent(QEventIDCamera::BindDynamicSceneManager,
                QBody(std::make_shared<DynamicSceneManagerData>(engine::Handle<engine::Component>(manager))));
        },
        nullptr);
}

// Walks down one child per segment. For "a/b" the first slash is at 1, so segment "a" is looked up
// and start becomes 2; no further slash follows, so "b" is the last lookup. A leading, trailing or
// doubled slash yields an empty segment and returns null, as does a child that does not exist.
engine::Node* TrafficAssuranceView::FindPath(engine::Node* modelRoot, const std::string& pathName)
{
    if (!modelRoot || pathName.empty())
        return nullptr;
    engine::Node* node = modelRoot;
    size_t start = 0;
    while (node) {
        const size_t slash = pathName.find('/', start);
        const std::string segment
            = pathName.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment.empty() || segment == ".." || segment == ".")
            return nullptr;
        node = node->FindChild(segment);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return node;
}

void TrafficAssuranceView::OnChangePath(int, QMsg* msg)
{
    const std::string* pathName = msg ? msg->Body.As<std::string>() : nullptr;
    if (pathName)
        DrawPath(*pathName);
}

void TrafficAssuranceView::DrawPath(const std::string& pathName)
{
    engine::Node* modelRoot = m_ModelRoot.Get();
    if (!modelRoot)
        return;
    // The path is resolved before ClearPath, so an unknown name logs an error and leaves the
    // present drawing in place.
    engine::Node* path = FindPath(modelRoot, pathName);
    if (!path) {
        engine::LogError("Path is not found! " + modelRoot->GetName() + "/" + pathName, GetName());
        return;
    }
    ClearPath();
    // Each child of the path is a segment that may hold any of the three parts; a part that is
    // absent is skipped. Only "Block" lines get markers at their ends.
    for (engine::Node* segment : path->Children()) {
        if (engine::Node* part = segment->FindChild("Original"))
            AddLine(m_LineRendererOriginal.Get(), part, false);
        if (engine::Node* part = segment->FindChild("Now"))
            AddLine(m_LineRendererNow.Get(), part, false);
        if (engine::Node* part = segment->FindChild("Block"))
            AddLine(m_LineRendererBlock.Get(), part, true);
    }
}

void TrafficAssuranceView::AddLine(engine::LineRenderer* lineTemplate, engine::Node* part, bool blockEnds)
{
    if (!lineTemplate) {
        engine::LogError("TrafficAssurance lineRenderer template gameobject is null!", GetName());
        return;
    }
    // The line runs through the world positions of the part's children, in child order.
    std::vector<glm::vec3> points;
    for (engine::Node* point : part->Children())
        points.push_back(point->GetPosition());
    engine::Node* copy = engine::Instantiate(*lineTemplate->GetNode());
    auto* line = copy->GetComponent<engine::LineRenderer>();
    if (!line) {
        ObjectExtension::DestroySelf(copy);
        return;
    }
    // Copies use the template's own material object, so the offset that Update writes to
    // m_MaterialNow moves all "Now" lines together.
    line->SetSharedMaterial(lineTemplate->SharedMaterial());
    app::GlobalUtility::SetLineRenderer(line, points, false);
    // The copy comes from a hidden template and is shown only after its material and points are
    // set.
    copy->SetActive(true);
    m_ListLineRenderer.emplace_back(line);
    // A single point has no two distinct ends, so markers need at least two points; with three,
    // they stand at the first and third.
    if (blockEnds && points.size() > 1) {
        AddBlockEnd(points.front());
        AddBlockEnd(points.back());
    }
}

void TrafficAssuranceView::AddBlockEnd(const glm::vec3& position)
{
    engine::Node* marker = m_UIPathBlockObj.Get();
    if (!marker)
        return;
    engine::Node* copy = engine::Instantiate(*marker);
    copy->SetPosition(position);
    // The billboard comes with the GIS view's classes; without them the marker keeps its pose.
    if (const engine::ClassInfo* billboard = engine::ClassRegistry::Instance().Find("BillBoard"))
        XCommonUtility::GetOrAddComponent(*copy, *billboard);
    copy->SetActive(true);
    m_ListPathBlock3D.emplace_back(copy);
}

// Both lists hold only copies, so the templates survive and can be used for the next path. Lines
// are stored by renderer, so the whole node is destroyed through it.
void TrafficAssuranceView::ClearPath()
{
    for (const auto& line : m_ListLineRenderer)
        if (engine::LineRenderer* renderer = line.Get())
            ObjectExtension::DestroySelf(renderer->GetNode());
    for (const auto& marker : m_ListPathBlock3D)
        ObjectExtension::DestroySelf(marker.Get());
    m_ListLineRenderer.clear();
    m_ListPathBlock3D.clear();
}

void TrafficAssuranceView::Update()
{
    if (!m_bInit || m_ListLineRenderer.empty() || !m_MaterialNow)
        return;
    // Without the property, tiling 1 and offset 0 are assumed. Only the x offset is moved; the y
    // offset is written back unchanged.
    const glm::vec4 st = m_MaterialNow->HasProperty("_BaseMap_ST") ? m_MaterialNow->GetVector("_BaseMap_ST")
                                                                   : glm::vec4(1.0f, 1.0f, 0.0f, 0.0f);
    const float dt = float(GetWorld().Time().DeltaTime());
    // The offset falls by one texture width per second, and fmod keeps it between -1 and 1: -0.99
    // with a step of 0.02 gives -1.01, which becomes -0.01. For a repeating texture that looks the
    // same.
    m_MaterialNow->SetTextureOffset("_BaseMap", { std::fmod(st.z - dt, 1.0f), st.w });
}

void TrafficAssuranceView::OnCloseView(int, QMsg*)
{
    if (m_Config || m_DynamicSceneManager) {
        // Streaming is reset while its node still exists, then the node is destroyed.
        if (DynamicSceneManager* streaming = m_DynamicSceneManager.Get()) {
            streaming->Reset(false);
            ObjectExtension::DestroySelf(streaming->GetNode());
        }
        m_DynamicSceneManager.Reset();
        ClearPath();
        m_LineRendererNow.Reset();
        m_MaterialNow.reset();
        m_ModelRoot.Reset();
        UIMgr::ClosePanel(UI_TrafficAssurance::NAME);
        m_Panel.Reset();
        m_Config.reset();
        // Makes a streaming callback still under way fail its generation check after the close.
        ++m_PlanGeneration;
    }
    m_bInit = false;
}
