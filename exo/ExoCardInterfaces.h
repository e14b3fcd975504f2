#pragma once

// Forward declarations of the card and card-listener interfaces that the host contracts
// name; each is defined with its card under exo/cards/.
namespace Quorvel::EXO {

class IGenericExoCard;
class IGenericExoCardListener;
class IExoV2424Card;
class IExoV2424CardListener;
class IExoAesCard;
class IExoAesCardListener;
class IExoAmmCard;
class IExoAmmCardListener;
class IExoAvbCard;
class IExoAvbCardListener;
class IExoDante6496Card;
class IExoDante6496CardListener;
class IExoHydraCard;
class IExoHydraCardListener;
class IExoMadiCard;
class IExoMadiCardListener;
class IExoMicCard;
class IExoMicCardListener;
class IExoOptocoreCard;
class IExoOptocoreCardListener;
class IExoRazidCard;
class IExoRazidCardListener;
class IChatServer;

} // namespace Quorvel::EXO
