#pragma once
// services/assets in one include: contracts, instances, providers' interface and the service.
#include "services/assets/AddressableContracts.h"
#include "services/assets/AssetsService.h"
#include "services/assets/AssetsServiceInstaller.h"
#include "services/assets/ComponentReference.h"
#include "services/assets/IAssetInstance.h"
#include "services/assets/IAssetsContract.h"
#include "services/assets/IAssetsProvider.h"
#include "services/assets/IAssetsService.h"
#include "services/assets/ObjectInstantiateContract.h"
