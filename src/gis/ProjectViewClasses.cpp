/*
 * Fills the class registry with the managers, views and panels of the two project views, each
 * under its own name and with its base class. The panel classes also get a field table that ties
 * names to member pointers. The generic panel classes are registered first, on every call, and the
 * rest only once.
 */
#include "ProjectViewClasses.h"

#include "OrganizationManager.h"
#include "OrganizationView.h"
#include "TrafficAssuranceManager.h"
#include "TrafficAssuranceView.h"
#include "UI_Node.h"
#include "UI_NodeGroup.h"
#include "UI_Organization.h"
#include "UI_TrafficAssurance.h"

#include "app/PanelClasses.h"

#include "framework/UIFieldTable.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"

void RegisterProjectViewClasses()
{
    // Stands before the check below, so it runs on every call of this function.
    RegisterPanelClasses();
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // OrganizationManager is the first class registered below, so finding it stands for the whole
    // set. A class added to this function belongs after this check, or it would be registered
    // again on each call.
    if (registry.Find("OrganizationManager"))
        return;
    // Managers and views have no field table here; only the panel classes bind fields.
    registry.Register<OrganizationManager, QMgrBehaviour>("OrganizationManager");
    registry.Register<OrganizationView, QViewBehaviour>("OrganizationView");
    registry.Register<TrafficAssuranceManager, QMgrBehaviour>("TrafficAssuranceManager");
    registry.Register<TrafficAssuranceView, QViewBehaviour>("TrafficAssuranceView");
    // The strings are keys separate from the member names, so renaming a member does not change
    // its key. Keep unusual spellings such as LayoutGourp_Content, because anything that looks the
    // field up by that key would no longer match.
    UIFieldTable<UI_TrafficAssurance>(registry.Register<UI_TrafficAssurance, UIPanel>("UI_TrafficAssurance"))
        .Bind("Dropdown_Scene", &UI_TrafficAssurance::Dropdown_Scene)
        .Bind("Button_Back", &UI_TrafficAssurance::Button_Back)
        .Bind("Button_Hide", &UI_TrafficAssurance::Button_Hide)
        .Bind("Button_Show", &UI_TrafficAssurance::Button_Show)
        .Bind("TrafficAssurance", &UI_TrafficAssurance::TrafficAssurance)
        .Bind("ScrollView_Road", &UI_TrafficAssurance::ScrollView_Road)
        .Bind("Viewport", &UI_TrafficAssurance::Viewport)
        .Bind("LayoutGourp_Content", &UI_TrafficAssurance::LayoutGourp_Content)
        .Bind("Toggle_Road", &UI_TrafficAssurance::Toggle_Road)
        .Bind("Text_Name", &UI_TrafficAssurance::Text_Name)
        .Bind("Text_Content", &UI_TrafficAssurance::Text_Content)
        .Bind("Image_Tips", &UI_TrafficAssurance::Image_Tips)
        .Bind("Scrollbar", &UI_TrafficAssurance::Scrollbar)
        .Bind("Image_Selected", &UI_TrafficAssurance::Image_Selected);
    // A panel model may carry its own slide time.
    engine::ClassFields::Instance().Add("durationAnim", &UI_TrafficAssurance::durationAnim);
    // UI_Node and UI_NodeGroup are members of UI_Organization here, although the classes
    // registered below have the same names.
    UIFieldTable<UI_Organization>(registry.Register<UI_Organization, UIPanel>("UI_Organization"))
        .Bind("UI_Node", &UI_Organization::UI_Node)
        .Bind("UI_NodeGroup", &UI_Organization::UI_NodeGroup)
        .Bind("Button_Back", &UI_Organization::Button_Back)
        .Bind("Button_Reset", &UI_Organization::Button_Reset)
        .Bind("Button_BG", &UI_Organization::Button_BG)
        .Bind("LayoutGroup_Menu", &UI_Organization::LayoutGroup_Menu)
        .Bind("Button_Edit", &UI_Organization::Button_Edit)
        .Bind("Button_Add", &UI_Organization::Button_Add)
        .Bind("Button_Group", &UI_Organization::Button_Group)
        .Bind("Button_Remove", &UI_Organization::Button_Remove)
        .Bind("Transform_Root", &UI_Organization::Transform_Root);
    // The bindings go to the entry that Register returns for this class, so a key such as
    // Text_Name can recur in several panels.
    UIFieldTable<UI_Node>(registry.Register<UI_Node, UIPanel>("UI_Node"))
        .Bind("Image_BG", &UI_Node::Image_BG)
        .Bind("LineRenderer_Line", &UI_Node::LineRenderer_Line)
        .Bind("Button_Node", &UI_Node::Button_Node)
        .Bind("Text_Name", &UI_Node::Text_Name)
        .Bind("Button_ShowChildren", &UI_Node::Button_ShowChildren)
        .Bind("Button_HideChildren", &UI_Node::Button_HideChildren)
        .Bind("LayoutGroup_Children", &UI_Node::LayoutGroup_Children);
    // Shares six of its seven keys with UI_Node. The exception is the button, Button_NodeGroup
    // here and Button_Node there, so a change to a common field usually concerns both tables.
    UIFieldTable<UI_NodeGroup>(registry.Register<UI_NodeGroup, UIPanel>("UI_NodeGroup"))
        .Bind("LineRenderer_Line", &UI_NodeGroup::LineRenderer_Line)
        .Bind("Button_NodeGroup", &UI_NodeGroup::Button_NodeGroup)
        .Bind("Text_Name", &UI_NodeGroup::Text_Name)
        .Bind("LayoutGroup_Children", &UI_NodeGroup::LayoutGroup_Children)
        .Bind("Button_ShowChildren", &UI_NodeGroup::Button_ShowChildren)
        .Bind("Button_HideChildren", &UI_NodeGroup::Button_HideChildren)
        .Bind("Image_BG", &UI_NodeGroup::Image_BG);
}
