#pragma once
// Load operations of the package cache: polled once per frame by the cache and awaited by routines.

#include "Asset.h"

#include "engine/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace AssetBundles {

// The platform's asynchronous load of one asset or scene from a package in memory.
struct AssetLoadRequest {
    bool isDone = true;
    std::shared_ptr<services::Asset> asset;
};

class AssetBundleLoadOperation : public std::enable_shared_from_this<AssetBundleLoadOperation> {
public:
    virtual ~AssetBundleLoadOperation() = default;
    // Step protocol of resumable routines.
    virtual bool MoveNext() { return !IsDone(); }
    virtual const void* Current() const { return nullptr; }
    virtual void Reset() { }
    // Called once per frame by the cache; false once the operation needs no more polling.
    virtual bool Update() = 0;
    virtual bool IsDone() = 0;

    // The error of the package or of one of its dependencies; none while there is none.
    virtual const std::optional<std::string>& DownloadingError() const
    {
        static const std::optional<std::string> none;
        return none;
    }
    // Whether the load that made this operation took a package reference (refused loads do not).
    bool ReferenceTaken() const { return m_ReferenceTaken; }
    void SetReferenceTaken(bool taken) { m_ReferenceTaken = taken; }

    // co_await operation->Wait(): resumes in the first frame in which the operation is done.
    engine::WaitUntil Wait();

private:
    bool m_ReferenceTaken = false;
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
public:
    virtual std::shared_ptr<services::Asset> GetAssetObject() = 0;
    template <class T> std::shared_ptr<T> GetAsset() { return std::dynamic_pointer_cast<T>(GetAssetObject()); }
};

// What an operation on one package keeps: the package's name, its error (logged once) and the
// platform request that loads from it.
class PackageOperationState {
public:
    // A load the cache refused (already logged): done at once, with no result.
    void Refuse()
    {
        m_DownloadingError = "Loading " + m_AssetBundleName + " was refused.";
        m_ErrorLogged = true;
    }

protected:
    explicit PackageOperationState(std::string bundleName) : m_AssetBundleName(std::move(bundleName)) {}
    // Done once failed (the error is logged the first time) or once the request has finished.
    bool DoneOrFailed();

    std::string m_AssetBundleName;
    std::optional<std::string> m_DownloadingError;
    std::shared_ptr<AssetLoadRequest> m_Request;
    bool m_ErrorLogged = false;
};

class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation, public PackageOperationState {
public:
    AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName, services::AssetType type)
        : PackageOperationState(std::move(bundleName))
        , m_AssetName(std::move(assetName))
        , m_Type(type)
    {
    }
    bool Update() override;
    bool IsDone() override { return DoneOrFailed(); }
    // None while not done and whenever the package or one of its dependencies failed.
    std::shared_ptr<services::Asset> GetAssetObject() override;
    const std::optional<std::string>& DownloadingError() const override { return m_DownloadingError; }

protected:
    std::string m_AssetName;
    services::AssetType m_Type;
};

class AssetBundleLoadManifestOperation final : public AssetBundleLoadAssetOperationFull {
public:
    using AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull;
    bool Update() override;
};

class AssetBundleLoadLevelOperation final : public AssetBundleLoadOperation, public PackageOperationState {
public:
    AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName, bool isAdditive)
        : PackageOperationState(std::move(bundleName))
        , m_LevelName(std::move(levelName))
        , m_IsAdditive(isAdditive)
    {
    }
    bool Update() override;
    bool IsDone() override { return DoneOrFailed(); }
    const std::optional<std::string>& DownloadingError() const override { return m_DownloadingError; }

private:
    std::string m_LevelName;
    bool m_IsAdditive;
};

} // namespace AssetBundles
