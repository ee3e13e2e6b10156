#pragma once
// Draws the rock module's payload into the tunnel model: the rock-level band texture (one column
// range per record, on the prepared band mesh), the chainage marks and the lining marks (copies of
// the prepared templates). A tap on a shown lining label asks for its rock info panel (11004).
// The nodes it makes belong to the model and go with it.

#include "BIMTunnelRockAndLingModule.h"

#include "framework/QViewModulePresentBase.h"

#include "engine/render/RGBTexture2D.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class BIMTunnelRockAndLiningPresent : public QViewModulePresentBase {
public:
    static constexpr int kTextureWidth = 2000;
    static constexpr int kTextureHeight = 500;
    static constexpr int kMaxFontSize = 80;
    static constexpr int kMinShownFontSize = 30;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override { }

    // The band: white, then each record's columns in list order.
    static std::shared_ptr<engine::RGBTexture2D> BuildRockLevelTexture(const std::vector<RockLiningStructData>& list);
    // The font size of a lining text that does not fit its length, within 1 to 80; none when it fits.
    static std::optional<int> LiningFontSize(const std::string& lining, float length, const RockLiningParam& param);
    // Text units as a 16-bit text counts them.
    static size_t TextUnits(const std::string& utf8);

    const std::shared_ptr<engine::RGBTexture2D>& Texture() const { return m_Texture; }
    engine::Node* RockLevelPivot() const { return m_RockLevelPivot.Get(); }
    engine::Node* LiningPivot() const { return m_LiningPivot.Get(); }

protected:
    // Each replaces the marks an earlier refresh made.
    void SpwanRockLevelMark(engine::Node& templ, const std::vector<TunnelPile>& marks);
    void SpwanLiningMark(engine::Node& templ, const std::vector<RockLiningStructData>& list, const RockLiningParam& param);

private:
    std::shared_ptr<engine::RGBTexture2D> m_Texture;
    engine::Handle<engine::Node> m_RockLevelPivot;
    engine::Handle<engine::Node> m_LiningPivot;
};
