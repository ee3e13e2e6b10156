/*
 * Fills the class registry with the GIS classes, each under its name and with its base class. The
 * app, project view and tag registrations run on each call, before the guard; the rest, overlay
 * and camera auto-track registrations included, is skipped once it has been done.
 */
#include "GisClasses.h"

#include "BillBoard.h"
#include "BillboardPlus.h"
#include "CameraAutoTrackClasses.h"
#include "GISOverviewModule.h"
#include "GISOverviewPresent.h"
#include "GisOverlayClasses.h"
#include "GisManager.h"
#include "ProjectViewClasses.h"
#include "GisTagClasses.h"
#include "GisView.h"
#include "StaticTerrainModule.h"
#include "StaticTerrainPresent.h"
#include "TerrainColliderModule.h"
#include "TerrainColliderPresent.h"
#include "TerraintGrid.h"
#include "TilingUpdate.h"

#include "app/AppClasses.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"

void RegisterGisClasses()
{
    RegisterAppClasses();
    RegisterProjectViewClasses();
    RegisterGisTagClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // GisManager is the first name registered below, so its presence stands for the whole block
    // and a second call ends here.
    if (registry.Find("GisManager"))
        return;
    registry.Register<GisManager, BaseFunctionManager>("GisManager");
    registry.Register<GisView, QViewBehaviour>("GisView");
    registry.Register<StaticTerrainModule, QViewModuleBase>("StaticTerrainModule");
    registry.Register<StaticTerrainPresent, QViewModulePresentEnabledBase>("StaticTerrainPresent");
    registry.Register<TerrainColliderModule, QViewModuleBase>("TerrainColliderModule");
    registry.Register<TerrainColliderPresent, QViewModulePresentEnabledBase>("TerrainColliderPresent");
    registry.Register<GISOverviewModule, QViewModuleBase>("GISOverviewModule");
    registry.Register<GISOverviewPresent, QViewModulePresentEnabledBase>("GISOverviewPresent");
    registry.Register<BillBoard, engine::Component>("BillBoard");
    // Registering the class does not name its fields: this one is added separately, as a member
    // pointer under its own name.
    engine::ClassFields::Instance().Add("alphaDistanceThreshold", &BillBoard::alphaDistanceThreshold);
    registry.Register<BillboardPlus, engine::Component>("BillboardPlus");
    engine::ClassFields::Instance().Add("PivotAxis", &BillboardPlus::PivotAxis);
    registry.Register<TilingUpdate, engine::Component>("TilingUpdate");
    registry.Register<TerraintGrid, engine::Component>("TerraintGrid");
    RegisterGisOverlayClasses();
    RegisterCameraAutoTrackClasses();
}
