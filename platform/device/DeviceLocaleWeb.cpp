// The device locale service in the browser: the region comes from the browser's languages
// (through the process locale, see Region.h), the ISO 3166 code table is our own copy, since
// the browser's Intl has names of regions but no three-letter codes.
#include "platform/device/DeviceLocale.h"

#include "platform/device/Region.h"

#include <cctype>
#include <string_view>

namespace platform {

namespace {

// Each entry: the alpha-3 code followed by its alpha-2 code ("FRAFR"), as ICU lists them.
constexpr std::string_view kCodes =
    "ANDAD AREAE AFGAF ATGAG AIAAI ALBAL ARMAM AGOAO ATAAQ ARGAR ASMAS AUTAT AUSAU ABWAW "
    "ALAAX AZEAZ BIHBA BRBBB BGDBD BELBE BFABF BGRBG BHRBH BDIBI BENBJ BLMBL BMUBM BRNBN "
    "BOLBO BESBQ BRABR BHSBS BTNBT BVTBV BWABW BLRBY BLZBZ CANCA CCKCC CODCD CAFCF COGCG "
    "CHECH CIVCI COKCK CHLCL CMRCM CHNCN COLCO CRICR CUBCU CPVCV CUWCW CXRCX CYPCY CZECZ "
    "DEUDE DGADG DJIDJ DNKDK DMADM DOMDO DZADZ XEAEA ECUEC ESTEE EGYEG ESHEH ERIER ESPES "
    "ETHET FINFI FJIFJ FLKFK FSMFM FROFO FRAFR GABGA GBRGB GRDGD GEOGE GUFGF GGYGG GHAGH "
    "GIBGI GRLGL GMBGM GINGN GLPGP GNQGQ GRCGR SGSGS GTMGT GUMGU GNBGW GUYGY HKGHK HMDHM "
    "HNDHN HRVHR HTIHT HUNHU XICIC IDNID IRLIE ISRIL IMNIM INDIN IOTIO IRQIQ IRNIR ISLIS "
    "ITAIT JEYJE JAMJM JORJO JPNJP KENKE KGZKG KHMKH KIRKI COMKM KNAKN PRKKP KORKR KWTKW "
    "CYMKY KAZKZ LAOLA LBNLB LCALC LIELI LKALK LBRLR LSOLS LTULT LUXLU LVALV LBYLY MARMA "
    "MCOMC MDAMD MNEME MAFMF MDGMG MHLMH MKDMK MLIML MMRMM MNGMN MACMO MNPMP MTQMQ MRTMR "
    "MSRMS MLTMT MUSMU MDVMV MWIMW MEXMX MYSMY MOZMZ NAMNA NCLNC NERNE NFKNF NGANG NICNI "
    "NLDNL NORNO NPLNP NRUNR NIUNU NZLNZ OMNOM PANPA PERPE PYFPF PNGPG PHLPH PAKPK POLPL "
    "SPMPM PCNPN PRIPR PSEPS PRTPT PLWPW PRYPY QATQA REURE ROURO SRBRS RUSRU RWARW SAUSA "
    "SLBSB SYCSC SDNSD SWESE SGPSG SHNSH SVNSI SJMSJ SVKSK SLESL SMRSM SENSN SOMSO SURSR "
    "SSDSS STPST SLVSV SXMSX SYRSY SWZSZ TCATC TCDTD ATFTF TGOTG THATH TJKTJ TKLTK TLSTL "
    "TKMTM TUNTN TONTO TURTR TTOTT TUVTV TWNTW TZATZ UKRUA UGAUG UMIUM USAUS URYUY UZBUZ "
    "VATVA VCTVC VENVE VGBVG VIRVI VNMVN VUTVU WLFWF WSMWS XKKXK YEMYE MYTYT ZAFZA ZMBZM "
    "ZWEZW ";

} // namespace

std::optional<std::string> DeviceLocale::regionCode() {
    return platform::regionCode();
}

std::optional<std::string> DeviceLocale::alpha2FromAlpha3(std::string_view alpha3) {
    if (alpha3.size() != 3) return std::nullopt;
    std::string key;
    for (char c : alpha3) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    for (size_t at = 0; at + 5 <= kCodes.size(); at += 6)
        if (kCodes.substr(at, 3) == key) return std::string(kCodes.substr(at + 3, 2));
    return std::nullopt;
}

} // namespace platform
