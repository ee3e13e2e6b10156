/*
 * Defines the enums and plain records that carry yard data between JSON, the layout, the yard
 * panel and the picking and check code. Records list their JSON keys in a static JsonFields, which
 * pairs a key with a member pointer, so a new member needs an entry there to take part. The enum
 * numbers are data too: they arrive as piece values, are compared as ranges and end up in model
 * names. The piece record is the centre: the response holds a list of them, a picked beam holds
 * one, and a picked bed shares the whole response.
 */
#pragma once
// The beam yard's enumerations and data records: the beam pieces and header figures of the
// yard's static answer files, the records of the back end's beam-yard operations, the bed camera
// locations of the yard panel and the picked bed's record.

#include "app/BIMConfig.h"
#include "app/BridgeUnitType.h"
#include "app/UI_UnitInfoBaseData.h"

#include "framework/IUIData.h"
#include "framework/JsonRecord.h"

#include "services/http/XHttpResponse.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The bed type decides which number of a piece names its bed: bz for SteelBinding, lm for Normal
// and cl for Store.
enum class BedType : int { SteelBinding = 1, Normal = 2, Store = 3 };

// The numbers must keep their order and values. The layout treats TemplateInstallation to Grouting
// (2 to 6) as one range for the casting beds, and GetBeamModelName writes the number at the end of
// the model name, so a member inserted in the middle would change both.
enum class BeamState : int {
    None = 0,
    SteelBinding = 1,
    TemplateInstallation = 2,
    Pouring = 3,
    Maintaining = 4,
    Stretching = 5,
    Grouting = 6,
    Store = 7,
    Setup = 8,
};

// The stage labels; same values as BeamState.
enum class BeamState_CN : int {
    // Change this list together with BeamState, or a label looked up by number names the wrong
    // stage: 4 is Maintaining there and 养护 here.
    空闲 = 0,
    绑扎 = 1,
    立模 = 2,
    浇筑 = 3,
    养护 = 4,
    张拉 = 5,
    压浆 = 6,
    存梁 = 7,
    架梁 = 8,
};

// The member names themselves go into the beam model names, so renaming one asks for other
// prefabs.
enum class BeamPosition : int { N = 1, Z = 2, W = 3 };

// Shares its numbers with BeamPosition: 1 is N and 内边梁, 2 is Z and 中梁, 3 is W and 外边梁.
enum class BeamPosition_CN : int { 内边梁 = 1, 中梁 = 2, 外边梁 = 3 };

// Member names; empty for a value without member.
std::string_view ToString(BedType value);
std::string_view ToString(BeamState value);
std::string_view ToString(BeamState_CN value);
std::string_view ToString(BeamPosition value);
std::string_view ToString(BeamPosition_CN value);

// One beam piece of the yard.
struct QueryWisdomBeamPieceInfoResult {
    int beam_field_id = 0;
    std::string beam_field_name;
    std::string daily_progress_info_name;
    // Identifies the piece in the layout's error messages.
    std::string daily_progress_info_serial;
    // Holds the Chinese display name of the component type, not the enum member. A text that can't
    // be parsed gives no model name and ends the layout.
    std::string daily_progress_info_type;
    // Starts at 0, which is no member. Its name is then empty, and the model name gets two
    // underscores in a row, as in YZL__30_3.
    BeamPosition wisdom_beam_piece_position {};
    // Kept as text and compared as text: the storage code knows "25" and "30", so "30.0" would
    // match neither.
    std::string daily_progress_info_length;
    std::string daily_progress_info_tong;
    // With the default None a piece is skipped by both passes of the layout.
    BeamState wisdom_beam_piece_status = BeamState::None;
    // Names the bed below the steel-binding root while the status is SteelBinding.
    std::string daily_progress_info_bz_num;
    // Names the casting bed for statuses 2 to 6, and at Maintaining also the spray group to switch
    // on.
    std::string daily_progress_info_lm_num;
    // Names the storage bed. Stored pieces with the same number are stacked together in list
    // order.
    std::string daily_progress_info_cl_num;
    std::string daily_progress_info_bz;
    std::string daily_progress_info_lm;
    std::string daily_progress_info_jz;
    std::string daily_progress_info_yh;
    std::string daily_progress_info_zl;
    std::string daily_progress_info_yf;
    std::string daily_progress_info_cl;

    // The keys repeat the member names exactly. Enum members are listed like the others, by
    // pointer to the enum-typed member.
    static constexpr auto JsonFields()
    {
        using C = QueryWisdomBeamPieceInfoResult;
        return std::tuple { JsonField("beam_field_id", &C::beam_field_id),
            JsonField("beam_field_name", &C::beam_field_name),
            JsonField("daily_progress_info_name", &C::daily_progress_info_name),
            JsonField("daily_progress_info_serial", &C::daily_progress_info_serial),
            JsonField("daily_progress_info_type", &C::daily_progress_info_type),
            JsonField("wisdom_beam_piece_position", &C::wisdom_beam_piece_position),
            JsonField("daily_progress_info_length", &C::daily_progress_info_length),
            JsonField("daily_progress_info_tong", &C::daily_progress_info_tong),
            JsonField("wisdom_beam_piece_status", &C::wisdom_beam_piece_status),
            JsonField("daily_progress_info_bz_num", &C::daily_progress_info_bz_num),
            JsonField("daily_progress_info_lm_num", &C::daily_progress_info_lm_num),
            JsonField("daily_progress_info_cl_num", &C::daily_progress_info_cl_num),
            JsonField("daily_progress_info_bz", &C::daily_progress_info_bz),
            JsonField("daily_progress_info_lm", &C::daily_progress_info_lm),
            JsonField("daily_progress_info_jz", &C::daily_progress_info_jz),
            JsonField("daily_progress_info_yh", &C::daily_progress_info_yh),
            JsonField("daily_progress_info_zl", &C::daily_progress_info_zl),
            JsonField("daily_progress_info_yf", &C::daily_progress_info_yf),
            JsonField("daily_progress_info_cl", &C::daily_progress_info_cl) };
    }
};

// The yard's pieces. Null entries of the file's array are left out when it is read.
class QueryWisdomBeamPieceInfoResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // The order matters: the first piece sets the storage length, and beds fill in list order.
    // Pending beam loads point into this vector, so it must not be resized or reordered once a
    // layout has started.
    std::vector<QueryWisdomBeamPieceInfoResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryWisdomBeamPieceInfoResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryWisdomBeamPieceInfoResponse)
};

struct QueryWisdomBeamFieldPieceStatResult : QRecord {
    std::string beam_field_name;
    int beam_field_preset = 0;
    int beam_field_cap = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryWisdomBeamFieldPieceStatResult;
        return std::tuple { JsonField("beam_field_name", &C::beam_field_name),
            JsonField("beam_field_preset", &C::beam_field_preset), JsonField("beam_field_cap", &C::beam_field_cap) };
    }
};

class QueryWisdomBeamFieldPieceStatResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // A list, although the yard panel's data holds a single record of this type.
    std::vector<QueryWisdomBeamFieldPieceStatResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryWisdomBeamFieldPieceStatResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryWisdomBeamFieldPieceStatResponse)
};

// Records of the back end's beam-yard operations; this scene reads the static files instead.
struct QueryWisdomBeamPieceInfoRequest {
    int beam_field_id = 0;
    // Both bounds are plain ints and not BeamState, so a caller has to convert.
    int wisdom_beam_piece_status_upper = 0;
    int wisdom_beam_piece_status_lower = 0;
    std::string daily_progress_info_bz_num;
    std::string daily_progress_info_lm_num;
    std::string daily_progress_info_cl_num;
    static constexpr auto JsonFields()
    {
        using C = QueryWisdomBeamPieceInfoRequest;
        return std::tuple { JsonField("beam_field_id", &C::beam_field_id),
            JsonField("wisdom_beam_piece_status_upper", &C::wisdom_beam_piece_status_upper),
            JsonField("wisdom_beam_piece_status_lower", &C::wisdom_beam_piece_status_lower),
            JsonField("daily_progress_info_bz_num", &C::daily_progress_info_bz_num),
            JsonField("daily_progress_info_lm_num", &C::daily_progress_info_lm_num),
            JsonField("daily_progress_info_cl_num", &C::daily_progress_info_cl_num) };
    }
};

struct QueryWisdomBeamFieldPieceStatRequest {
    // Starts at -1 while the ids start at 0, so a request that sets nothing differs from one that
    // asks for page 0.
    int page = -1;
    int beam_field_id = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("page", &QueryWisdomBeamFieldPieceStatRequest::page),
            JsonField("beam_field_id", &QueryWisdomBeamFieldPieceStatRequest::beam_field_id) };
    }
};

struct QueryWisdomBeamBeamFieldSummaryRequest {
    int page = -1;
    int beam_field_id = 0;
    int organ_id = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryWisdomBeamBeamFieldSummaryRequest;
        return std::tuple { JsonField("page", &C::page), JsonField("beam_field_id", &C::beam_field_id),
            JsonField("organ_id", &C::organ_id) };
    }
};

struct QueryWisdomBeamBeamFieldSummaryResult {
    // The three counts are taken as they come; nothing here checks that finished and unfinished
    // add up to the total.
    int beam_count = 0;
    int beam_finish_count = 0;
    int beam_not_finish_count = 0;
    static constexpr auto JsonFields()
    {
        using C = QueryWisdomBeamBeamFieldSummaryResult;
        return std::tuple { JsonField("beam_count", &C::beam_count),
            JsonField("beam_finish_count", &C::beam_finish_count),
            JsonField("beam_not_finish_count", &C::beam_not_finish_count) };
    }
};

class QueryWisdomBeamBeamFieldSummaryResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryWisdomBeamBeamFieldSummaryResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryWisdomBeamBeamFieldSummaryResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryWisdomBeamBeamFieldSummaryResponse)
};

// A bed camera location of the yard panel.
struct BIMBeamLocationData : BIMLocationData {
    using JsonBase = BIMLocationData;
    std::string projectName;
    // Value-initialised to 0, which is no bed type, so ToString gives an empty name until it is
    // set.
    BedType bedType {};
    // Lists just the two members added here; the parent record is named by JsonBase.
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("projectName", &BIMBeamLocationData::projectName),
            JsonField("bedType", &BIMBeamLocationData::bedType) };
    }
};

// The yard panel's data; statResult is set from the header file at run time.
struct UI_BIMBeamData : UIPanelData {
    std::string projectName;
    std::vector<BIMBeamLocationData> arrayBeamLocationData;
    // Held by value, so before the header file is read it shows an empty name and zero figures.
    QueryWisdomBeamFieldPieceStatResult statResult;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("projectName", &UI_BIMBeamData::projectName),
            JsonField("arrayBeamLocationData", &UI_BIMBeamData::arrayBeamLocationData),
            JsonField("statResult", &UI_BIMBeamData::statResult) };
    }
};

// A picked beam: its model's name and piece; the type is always YZL.
struct UI_BeamInfoData : UI_UnitInfoBaseData {
    int bridge_component_project_id_union = 0;
    app::BridgeUnitType bridge_component_type = app::BridgeUnitType::YZL;
    std::string beam_component_number;
    // The piece at its present stage. The steel check changes the status in a copy of it, so this
    // record keeps the real one.
    QueryWisdomBeamPieceInfoResult result;
    static constexpr auto JsonFields()
    {
        using C = UI_BeamInfoData;
        return std::tuple { JsonField("bridge_component_project_id_union", &C::bridge_component_project_id_union),
            JsonField("bridge_component_type", &C::bridge_component_type),
            JsonField("beam_component_number", &C::beam_component_number), JsonField("result", &C::result) };
    }
};

// A picked bed: the number of its bed type, and the yard's piece answer once downloaded.
struct UI_BedInfoData : UI_UnitInfoBaseData {
    int beam_field_id = 0;
    // Of the three numbers, the one that belongs to bedType identifies the bed.
    std::string daily_progress_info_bz_num;
    std::string daily_progress_info_lm_num;
    std::string daily_progress_info_cl_num;
    BedType bedType {};
    // Null until the answer is there, so test it before use. It is shared and not copied, and it
    // is left out of JsonFields below.
    std::shared_ptr<QueryWisdomBeamPieceInfoResponse> result;
    static constexpr auto JsonFields()
    {
        using C = UI_BedInfoData;
        return std::tuple { JsonField("beam_field_id", &C::beam_field_id),
            JsonField("daily_progress_info_bz_num", &C::daily_progress_info_bz_num),
            JsonField("daily_progress_info_lm_num", &C::daily_progress_info_lm_num),
            JsonField("daily_progress_info_cl_num", &C::daily_progress_info_cl_num),
            JsonField("bedType", &C::bedType) };
    }
};
