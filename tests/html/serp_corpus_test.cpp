// The organic results of the saved result pages of the shared corpus, compared with the lists read
// off each page by hand (titles of the ranked results, in page order; ads, news boxes, image strips,
// "Cached" links, sitelinks and the engine's own pages left out).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "base/text_file.h"
#include "html/serp_links.h"

namespace scribwell {
namespace {

using Links = std::vector<std::string>;

// Builds the folder of saved result pages: the SCRIBWELL_CORPUS_DIR environment variable, when
// set, replaces the build-time SCRIBWELL_CORPUS root, and "serp" is appended in both cases, so a
// value of "corpus" gives "corpus/serp". The variable is read again on every call, so the skip
// check and each file path use its current value.
std::filesystem::path SerpFolder() {
    // std::getenv gives nullptr only when the variable is unset; a variable set to an empty string
    // still wins, and the path then becomes the relative "serp" under the working directory.
    const char* overridden = std::getenv("SCRIBWELL_CORPUS_DIR");
    // SCRIBWELL_CORPUS has to be defined by the build as something a path can be built from; it is
    // used only when the variable is unset.
    return std::filesystem::path(overridden != nullptr ? overridden : SCRIBWELL_CORPUS) / "serp";
}

// One saved page with what the test expects of it: the engine detection result and, when an engine
// is found, the exact organic link list.
struct SavedPage {
    // Path relative to the serp folder, also streamed after every failing expectation so the page
    // is named in the output.
    const char* file;
    // std::nullopt means DetectSerpEngine must find no engine; the organic list is then never
    // compared, so those entries leave it empty.
    std::optional<SerpEngine> engine;  // what the page is recognised as
    // Compared as a whole vector, so count, order and duplicates must match exactly; an empty list
    // with an engine set demands that no link is parsed at all.
    Links organic;
};

// The table is a function-local static, built on the first call and shared by later ones; the
// returned reference stays valid for the whole run.
const std::vector<SavedPage>& SavedPages() {
    // Twenty pages: three expected as kBing, one as kDuckDuckGo, seven as kGoogle, five as kYahoo
    // and four as none. Each expected URL is written as the page holds it, percent-escapes and
    // query strings included, because the comparison is byte for byte; long URLs are split only by
    // the concatenation of adjacent string literals.
    static const std::vector<SavedPage> pages{
        {"archive-query-log/bing-2010-05-22-obama-speech.html",
         SerpEngine::kBing,
         {"http://obamaspeeches.com/", "http://www.youtube.com/watch?v=pWe7wTVbLUU",
          "http://elections.nytimes.com/2008/results/president/speeches/obama-victory-speech.html",
          "http://www.examiner.com/x-19673-Michelle-Obama-Examiner~y2010m5d5-Michelle-Obama-speech-USAID-agency",
          "http://www.huffingtonpost.com/2008/03/18/obama-race-speech-read-th_n_92077.html",
          "http://www.barackobama.com/speeches/index.php", "http://www.barackobama.com/",
          "http://www.asksam.com/ebooks/obama%2Dspeeches/",
          "http://en.wikipedia.org/wiki/Barack_Obama_speech_at_Cairo_University,_2009",
          "http://politics.newsvine.com/_question/2010/01/28/"
          "3822426-was-it-appropriate-for-president-obama-to-publicly-scold-the-supreme-court-for-its-recent-"
          "decision-on-campaign-finance-reform"}},
        {"archive-query-log/bing-2016-11-27-1968-cougar-on-craigslist.html",
         SerpEngine::kBing,
         {"http://cars.oodle.com/1968-mercury-cougar/for-sale/",
          "https://classiccars.com/listings/find/1968/mercury/cougar",
          "https://www.carsforsale.com/1968-mercury-cougar-for-sale-C1056738",
          "http://www.fordmercurycougarxr7.com/pages/CougarWrecks/1968.html",
          "https://www.cargurus.com/Cars/l-Used-1968-Mercury-Cougar-c8675",
          "http://cars.oodle.com/1968-mercury-cougar/for-sale/antique-classic-cars/",
          "http://www.getusedvehicles.com/craigslist_1968-mercury-cougar-xr7",
          "http://www2.cougarpartscatalog.com/19681.html", "http://www.ebay.com/bhp/1968-mercury-cougar",
          "http://www.ebay.com/sch/i.html?_nkw=1968+cougar"}},
        {"archive-query-log/bing-2022-06-30-intel-i7-chip.html",
         SerpEngine::kBing,
         {"https://www.intel.com/content/www/us/en/products/details/processors/core/i7.html",
          "https://www.intel.com/content/www/us/en/products/sku/97185/"
          "intel-core-i77700hq-processor-6m-cache-up-to-3-80-ghz/specifications.html",
          "https://www.tomshardware.com/reviews/intel-core-i7-11700k-cpu-review",
          "https://ark.intel.com/content/www/us/en/ark/products/208921/"
          "intel-core-i71165g7-processor-12m-cache-up-to-4-70-ghz-with-ipu.html",
          "https://ark.intel.com/content/www/us/en/ark/products/126684/"
          "intel-core-i78700k-processor-12m-cache-up-to-4-70-ghz.html",
          "https://www.techspot.com/review/2410-intel-core-i7-12700h/", "https://en.wikichip.org/wiki/WikiChip",
          "https://www.pcmag.com/reviews/intel-core-i7-11700k",
          "https://www.cpubenchmark.net/cpu.php?cpu=Intel+Core+i7-7700HQ+%40+2.80GHz",
          "https://www.ebuyer.com/store/Components/cat/Processors-Intel"}},
        {"archive-query-log/duckduckgo-2015-10-31-united-reformed-churches-in-north-americ.html",
         SerpEngine::kDuckDuckGo,
         {"http://www.urcna.org"}},
        {"archive-query-log/google-2009-04-18-ocolc-826746.html",
         SerpEngine::kGoogle,
         {"http://siris-libraries.si.edu/ipac20/ipac.jsp?uri=full=3100001~!826746!0",
          "http://library.cn.huc.edu:8000/cgi-bin/gw/"
          "chameleon?sessionid=2008122218040107654&skin=LA&lng=en&inst=consortium&conf=.%2Fchameleon.conf&search="
          "AUTHID&function=MARCSCR&sourcescreen=COPVOLSCR&scant1=Mizrachi%20Women's%20Organization%20of%20America."
          "%20National%20Cultural%20Dept.&scanu1=1003&authid=2215216&authidu=1003&elementcount=1&t1=Mizrachi%20Women'"
          "s%20Organization%20of%20America.%20National%20Cultural%20Dept.&u1=1003&pos=1&rootsearch=SCAN"}},
        {"archive-query-log/google-2015-03-30-now-it-s-time-for-your-treatment-relax-m.html",
         SerpEngine::kGoogle,
         {"http://www.reddit.com/r/TumblrInAction/comments/2fr43q/everything_really_is_that_appalling/"}},
        // An image search: its pictures are no organic web results.
        {"archive-query-log/google-2017-11-08-boulevard-records-canada-site-wikipedia.html", SerpEngine::kGoogle, {}},
        {"archive-query-log/google-2018-10-21-finance.html",
         SerpEngine::kGoogle,
         {"https://finance.yahoo.com/", "https://www.cnbc.com/finance/", "https://en.wikipedia.org/wiki/Finance",
          "https://www.reuters.com/finance", "https://www.investopedia.com/terms/f/finance.asp",
          "https://www.investopedia.com/ask/answers/what-is-finance/", "https://www.ft.com/",
          "https://www.aol.com/finance/"}},
        {"archive-query-log/google-2019-04-27-attack-on-titan-season-3-part-2.html",
         SerpEngine::kGoogle,
         {"https://www.crunchyroll.com/anime-news/2019/04/27/"
          "crunchyroll-sets-launch-time-for-attack-on-titan-season-3-part-2",
          "https://myanimelist.net/anime/38524/Shingeki_no_Kyojin_Season_3_Part_2",
          "https://www.denofgeek.com/us/culture/attack-on-titan/265790/"
          "attack-on-titan-season-3-release-date-trailer-episode-guide-news",
          "https://yourcountdown.to/attack-on-titan", "https://en.wikipedia.org/wiki/Attack_on_Titan_(season_3)",
          "https://en.wikipedia.org/wiki/Attack_on_Titan_(TV_series)",
          "https://www.newsweek.com/attack-titan-season-3-part-2-1406410",
          "https://comicbook.com/anime/2019/04/27/"
          "attack-on-titan-season-3-part-2-how-to-watch-anime-streaming-crunchyroll-funimation-hulu/"}},
        {"archive-query-log/google-2021-10-27-forced-labor-in-california.html",
         SerpEngine::kGoogle,
         {"https://escholarship.org/uc/item/1q46h64w", "https://www.law.berkeley.edu/files/FreedomDenied.pdf",
          "https://humanrights.berkeley.edu/publications/freedom-denied-forced-labor-california",
          "http://www.htcourts.org/wp-content/uploads/CA-HT-Fact-Sheet-2.27.13.pdf?Factsheet=HT-CA",
          "https://apnews.com/20fc0e07b20e4b40a4c318508f30be78/"
          "Prosecutors:-Workers-rescued-from-forced-labor-in-California",
          "https://thebusinessjournal.com/prosecutors-workers-rescued-forced-labor-california/"
          "?utm_source=rss&utm_medium=rss&utm_campaign=prosecutors-workers-rescued-forced-labor-california",
          "https://www.semanticscholar.org/paper/Freedom-Denied%3A-Forced-Labor-in-California-Fletcher/"
          "a9fdbf37b5db13d513421afa002b7cb867d30368",
          "https://www.castla.org/protect-migrant-workers-from-exploitation/",
          "http://www.leginfo.ca.gov/pub/05-06/bill/asm/ab_0001-0050/ab_22_cfa_20050714_111630_sen_comm.html",
          "https://www.newsweek.com/california-man-convicted-using-unodcumented-immigrants-forced-labor-1369539"}},
        {"jsoup/google-2010-01-11-ipod.html",
         SerpEngine::kGoogle,
         {"http://www.apple.com/itunes/", "http://www.apple.com/ipodclassic/", "http://en.wikipedia.org/wiki/IPod",
          "http://www.cnet.com/ipod/", "http://www.ilounge.com/",
          "http://www.amazon.com/iPod-Computers/b?ie=UTF8&node=13660271", "http://store.apple.com/",
          "http://www.savebuckets.co.uk/browse/consumer-electronics/audio-hi-fi/portable-devices/multi-media-players/"
          "ipod/",
          "http://www.blendtec.com/willitblend/videos.aspx?type=unsafe&video=ipod", "http://ipodlinux.org/"}},
        {"archive-query-log/yahoo-1999-09-02-freeware.html",
         SerpEngine::kYahoo,
         {"http://freeware.intrastar.net/", "http://www.cvc.org/astronomy/freeware.htm",
          "http://www.ajdcomp.demon.co.uk/delphi/freeware.html", "http://www.freewarehof.org",
          "http://www.freewarenet.com/", "http://tudragons.iwarp.com/", "http://freewarenet.com/home.html",
          "http://emwac.ed.ac.uk/html/internet_toolchest/https/CONTENTS.HTM", "http://www.ptf.com/",
          "http://www.sunfreeware.com/", "http://narnia.memphis.edu/", "http://www.geocities.com/BourbonStreet/6727/",
          "http://www.concentric.net/~sbarnold/", "http://www.cybertalk.com/~tim/software/",
          "http://www.maximizer.com"}},
        {"archive-query-log/yahoo-2000-10-06-funny.html",
         SerpEngine::kYahoo,
         {"http://www.funny.co.uk/", "http://www.netfunny.com/rhf/", "http://www.thefunnybone.com/",
          "http://www.mit.edu/people/mnoel/stuff.htm", "http://www.funnytimes.com", "http://funnies.paco.to/",
          "http://members.home.net/daughters/", "http://www.funnytown.com/", "http://www.funnybone.com",
          "http://www.thefunnypage.com", "http://www.web-cars.com/humor/", "http://www.funnybonelive.com",
          "http://www.funnyname.com", "http://members.aol.com/funnyfirm/funny.htm", "http://www.pics4fun.com/",
          "http://www.usacitylink.com/easter/"}},
        {"archive-query-log/yahoo-2003-01-02-gogi-grant.html",
         SerpEngine::kYahoo,
         {"http://www.artistdirect.com/music/artist/card/0,,437746,00.html",
          "http://www.cdmo.com/cgi-bin/cdmo/83785-10622-", "http://music.lycos.com/default.asp?QW=Gogi%20Grant",
          "http://covers.wiw.org/artist.php/5251", "http://www.rockinrooster.com.au/search.php?q=1380&artist=G",
          "http://www.top40db.net/ArtistList/_Artist2.asp?Index=31",
          "http://datadragon.com/cgi-bin/detail.pl?m=Gogi%20Grant&t=p",
          "http://www.btinternet.com/~johnandlizhancock/tobias/CE50_G.HTM",
          "http://www.webfitz.com/lyrics/Lyrics/1955/551955.html", "http://www.gpproductions.com/acts/grant.html",
          "http://www.centrohd.com/biogra/g1/gogi_grant_b.htm", "http://www.roadkill.com/MDB/artist.phtml/6976",
          "http://www.musical-genre.com/gogi_grant.htm", "http://www.theatrewest.org/archives/freud.html",
          "http://www.bigbandmusic.com/femalevocals/femaleg/grantgogi.htm",
          "http://www2.odn.ne.jp/km-osaka/audio/soft_db/vocal/gogi_gra.htm", "http://artists.spun.com/gogi_grant",
          "http://catalog.songsearch.net/catalog/g/gogi_grant.html", "http://www.golyr.de/artist.php?artist_id=5160"}},
        {"archive-query-log/yahoo-2013-08-09-lm.html",
         SerpEngine::kYahoo,
         {"https://www.lm.com/lm/login_input.action", "http://www.lmrestaurant.com/",
          "http://www.marketwatch.com/investing/stock/LM?countrycode=CA", "http://acronyms.thefreedictionary.com/lm",
          "http://dictionary.reference.com/browse/Lm", "http://en.wikipedia.org/wiki/LM",
          "https://www.facebook.com/fotografie.lm", "http://www.pronto.com/shop/magellan-5220-lm",
          "https://lmpassage3.external.lmco.com/"}},
        {"archive-query-log/yahoo-2022-07-20-civil-code.html",
         SerpEngine::kYahoo,
         {"https://en.wikipedia.org/wiki/Civil_code", "https://codes.findlaw.com/ca/civil-code/",
          "https://www.law.cornell.edu/wex/table_civil_code",
          "https://leginfo.legislature.ca.gov/faces/codesTOCSelected.xhtml?tocCode=CIV&tocTitle=+Civil+Code+-+CIV",
          "https://www.npc.gov.cn/englishnpc/c23934/202012/f627aa3a4651475db936899d69419d1e/files/"
          "47c16489e186437eab3244495cb47d66.pdf",
          "https://www.legisquebec.gouv.qc.ca/en/tdm/cs/CCQ-1991"}},
        // Engines this program does not read: recognised as none of the four.
        {"archive-query-log/ask-2007-03-29-what-s-california-s-state-bird.html", std::nullopt, {}},
        {"archive-query-log/baidu-2018-09-18-lian-yun-gang-qi-yang-yue-zi-hui-suo-zho.html", std::nullopt, {}},
        {"archive-query-log/naver-2000-11-20-z.html", std::nullopt, {}},
        {"archive-query-log/sogou-2012-03-20-tu-guan-xin-gai-kuan.html", std::nullopt, {}},
    };
    // Returned by const reference, so the loop reads the entries without copying their link
    // vectors.
    return pages;
}

// A single test walks every saved page, so a failure names its page through the file name streamed
// after each check rather than through the test name.
TEST(SerpCorpus, OrganicResultsAsReadByHand) {
    // Without the corpus folder the test is skipped rather than failed, so builds without the
    // shared corpus still pass.
    if (!std::filesystem::is_directory(SerpFolder())) {
        // GTEST_SKIP returns from the test body, so no page is read after it.
        GTEST_SKIP() << "No saved result pages at " << SerpFolder();
    }
    // Pages are checked in table order; a wrong engine or link list on one page does not stop the
    // later pages.
    for (const auto& page : SavedPages()) {
        // ReadFileBytes gives a value that tests false when the file cannot be read and is
        // dereferenced for the bytes otherwise.
        const auto bytes = ReadFileBytes(SerpFolder() / page.file);
        // An unreadable file ends the whole test here, since ASSERT returns from the body, and the
        // pages after it are then not checked.
        ASSERT_TRUE(bytes) << page.file;
        // The engine is found from the page bytes alone; the file name and the expected engine
        // play no part.
        const auto engine = DetectSerpEngine(*bytes);
        // Comparing two optionals: a page of an engine this program does not read passes only if
        // nothing is detected, and a recognised page only if the same engine is detected.
        EXPECT_EQ(engine, page.engine) << page.file;
        // Links are parsed only when an engine was detected, and with the detected engine rather
        // than the expected one. A misdetected page therefore also reports a link mismatch, and a
        // page expected to have an engine but detected as none gets no link check.
        if (engine) {
            // Only the links member of the parse result is checked; it must equal the hand-read
            // list exactly.
            EXPECT_EQ(ParseSerpPage(*bytes, *engine).links, page.organic) << page.file;
        }
    }
}

}  // namespace
}  // namespace scribwell
